/*
 * Maps a 0..1 value to the handle's anchors and a pointer position back to a value. UpdateVisuals
 * and ValueAt are inverses, so a change to direction or size handling in one needs the same change
 * in the other. A press decides the grab offset, which the following drags then reuse.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Scrollbar::Bind(FieldBinder& b) {
    Selectable::Bind(b);
    b.Ref("handleRect", _handle);
    b.Optional("direction", _direction);
    b.Optional("value", _value);
    b.Optional("size", _size);
    b.Optional("numberOfSteps", _steps);
    _value = std::clamp(_value, 0.0f, 1.0f);
    _size = std::clamp(_size, 0.0f, 1.0f);
}

void Scrollbar::Start() {
    UpdateVisuals();
}
// Reapplied every frame, so anchors written by other code do not last.
void Scrollbar::LateUpdate() {
    UpdateVisuals();
}

void Scrollbar::SetValueWithoutNotify(float v) {
    // NaN would pass through clamp and end up in the handle's anchors, so it becomes 0.
    v = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
    // Five steps give stops 0.25 apart: 0.3 * 4 = 1.2 rounds to 1, giving 0.25. A count of 1 would
    // divide by zero, so 0 and 1 both mean no snapping.
    if (_steps > 1) v = std::round(v * float(_steps - 1)) / float(_steps - 1);
    _value = v;
    UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
    float old = _value;
    SetValueWithoutNotify(v);
    // The comparison uses the snapped value, so dragging within one step raises no event.
    if (_value != old) onValueChanged.Invoke(_value);
}

void Scrollbar::SetSize(float s) {
    _size = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int n) {
    _steps = std::max(0, n);
    // Snaps the current value to the new steps and notifies if that moves it.
    SetValue(_value);
}
void Scrollbar::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}
void Scrollbar::SetHandleRect(RectTransform* h) {
    _handle = h;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (!_handle) return;
    const int axis = vertical() ? 1 : 0;
    // The handle can travel only the part of the track it does not cover. Value 0.25 with size 0.2
    // spans 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    float start = _value * (1.0f - _size);
    if (reversed()) start = 1.0f - _size - start;
    glm::vec2 amin(0), amax(1);
    amin[axis] = start;
    amax[axis] = start + _size;
    _handle->anchorMin = amin;
    _handle->anchorMax = amax;
}

float Scrollbar::ValueAt(glm::vec2 screen) const {
    // The handle's anchors are relative to its parent, so the pointer has to be measured there.
    const RectTransform* area = _handle && _handle->gameObject().parent()
                                    ? _handle->gameObject().parent()->GetComponent<RectTransform>()
                                    : nullptr;
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return _value;
    glm::vec2 local;
    if (!area->ScreenToLocal(screen, local)) return _value;
    const int axis = vertical() ? 1 : 0;
    const UiRect& r = area->rect();
    const float track = r.size[axis] * (1.0f - _size);
    // A handle filling the track has no travel, and the division below would fail.
    if (track <= 0) return _value;
    // On a track from -50 to 50 with size 0.2 and no grab offset, a press at 10 gives 10 + 50 - 10
    // = 50, and 50 / 80 = 0.625.
    float along = local[axis] - _grabOffset - r.position[axis] - r.size[axis] * _size * 0.5f;
    float v = std::clamp(along / track, 0.0f, 1.0f);
    return reversed() ? 1.0f - v : v;
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Clears the last grab, so a press on the bare track centres the handle there.
    _grabOffset = 0.0f;
    if (_handle && _handle->ContainsScreenPoint(e.position)) {
        // Grabbing the handle keeps the point under the finger.
        glm::vec2 local;
        if (_handle->ScreenToLocal(e.position, local)) {
            const int axis = vertical() ? 1 : 0;
            _grabOffset = local[axis] - _handle->rect().center()[axis];
        }
        return;
    }
    SetValue(ValueAt(e.position));
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetValue(ValueAt(e.position));
}

SHELFMATCH_COMPONENT(Engine::Scrollbar);

}  // namespace Engine
