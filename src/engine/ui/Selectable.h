#pragma once
#include "engine/Fwd.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

// Tints of a widget's target graphic in each state (multiplied with the graphic's own colour).
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    void Bind(FieldBinder& b);
};

// Base of widgets the player presses: interactable flag, pressed and disabled tints on a target graphic
// (by default the graphic on the same object).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Bind(FieldBinder& b);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Interactable and active: a widget that is not gets no callbacks of its own.
    bool IsInteractable() const { return _interactable && isActiveAndEnabled(); }
    Graphic* targetGraphic() const { return _target; }
    void SetTargetGraphic(Graphic* g);
    ColorBlock colors;
    bool isPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void ApplyTint();

    bool _interactable = true;
    bool _pressed = false;
    Graphic* _target = nullptr;
};

}  // namespace Engine
