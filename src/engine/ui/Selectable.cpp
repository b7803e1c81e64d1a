/*
 * Keeps a widget's target graphic tinted for its current state. Each change to the interactable
 * flag, the pressed flag or the target ends in ApplyTint, where disabled wins over pressed and
 * pressed over normal.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void ColorBlock::Bind(FieldBinder& b) {
    b.Optional("normalColor", normalColor);
    b.Optional("pressedColor", pressedColor);
    b.Optional("disabledColor", disabledColor);
}

void Selectable::Bind(FieldBinder& b) {
    b.Optional("interactable", _interactable);
    b.Optional("colors", colors);
    b.Ref("targetGraphic", _target);
}

void Selectable::Awake() {
    // A target bound from data takes precedence over this lookup.
    if (!_target) _target = gameObject().FindComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Without this, a widget disabled during a press would come back still tinted as pressed.
    _pressed = false;
    ApplyTint();
}

void Selectable::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    if (!on) _pressed = false;
    ApplyTint();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // White is the neutral tint, so the old graphic returns to its own colour.
    if (_target) _target->SetTint(Color::White());
    _target = g;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!_target) return;
    _target->SetTint(!_interactable ? colors.disabledColor
                     : _pressed     ? colors.pressedColor
                                    : colors.normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Ignores the release of a press that was refused or already cancelled.
    if (!_pressed) return;
    _pressed = false;
    ApplyTint();
}

}  // namespace Engine
