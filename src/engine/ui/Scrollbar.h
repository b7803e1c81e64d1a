#pragma once
#include <glm/vec2.hpp>

#include "engine/Fwd.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A handle sliding along a track. value 0..1 is the handle's place, size 0..1 its share of the track.
// Pressing the track puts the handle's centre at the press; dragging moves it with the pointer.
// The handle is laid out by anchors inside its parent (the sliding area).
class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    void Bind(FieldBinder& b);
    void Start() override;
    void LateUpdate() override;
    UiEvent<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float v);  // limited to 0..1 (and snapped to steps); raises onValueChanged on change
    void SetValueWithoutNotify(float v);
    float size() const { return _size; }
    void SetSize(float s);
    int numberOfSteps() const { return _steps; }
    void SetNumberOfSteps(int n);
    Direction direction() const { return _direction; }
    void SetDirection(Direction d);
    RectTransform* handleRect() const { return _handle; }
    void SetHandleRect(RectTransform* h);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

protected:
    // The value that puts the handle's centre (plus the grab offset) at a screen point.
    float ValueAt(glm::vec2 screen) const;
    void UpdateVisuals();
    bool vertical() const {
        return _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    }
    bool reversed() const {
        return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    }

    RectTransform* _handle = nullptr;
    Direction _direction = Direction::BottomToTop;
    float _value = 0.0f;
    float _size = 0.2f;
    int _steps = 0;
    float _grabOffset = 0.0f;  // along the track, local units: press point minus handle centre
};

}  // namespace Engine
