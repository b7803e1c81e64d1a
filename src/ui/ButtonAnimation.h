#pragma once
#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::UI {

// Press feedback for a button: it shrinks to 95 % in 0.05 s while held and springs back in 0.1 s when
// let go. The event system gives a press to one handler only (the button), so the animation follows the
// button's pressed state instead of taking the pointer itself.
//
// Authored: {"type": "ButtonAnimation"} next to the Button.
class ButtonAnimation : public Engine::Component {
public:
    static constexpr float _toScaleIn = 0.95f;
    static constexpr float _durationIn = 0.05f;
    static constexpr float _durationOut = 0.1f;
    static constexpr float _amplitude = 1.0f;  // share of the spring's overshoot on the way back

    void OnPointerDown();
    void OnPointerUp();
    void ScaleIn();
    void ScaleOut();
    float CurrentScale() const { return _scale; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Bind(Engine::FieldBinder&) {}

private:
    void Apply(float scale);

    Engine::RectTransform* rectTransform = nullptr;
    Engine::Selectable* _selectable = nullptr;
    bool _wasPressed = false;
    float _scale = 1.0f;
    float _from = 1.0f;
    float _to = 1.0f;
    float _duration = 0.0f;
    float _elapsed = 0.0f;
    bool _out = false;
};

}  // namespace Game::UI
