/*
 * Animates a button's scale from its pressed state. Update compares that state with the last one
 * seen, a change starts ScaleIn or ScaleOut, and the same Update then advances the tween and
 * applies it. A _duration of 0 means that no tween is running.
 */
#include "ui/ButtonAnimation.h"

#include <algorithm>

#include "core/Utilities/Easing.h"
#include "engine/platform/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Game::UI {

using Core::Easing;

void ButtonAnimation::Awake() {
    rectTransform = gameObject().GetComponent<Engine::RectTransform>();
    _selectable = gameObject().FindComponent<Engine::Selectable>();
}

void ButtonAnimation::OnPointerDown() {
    ScaleIn();
}
void ButtonAnimation::OnPointerUp() {
    ScaleOut();
}

void ButtonAnimation::ScaleIn() {
    // Starting from the current scale lets a press during the spring back continue without a jump.
    _from = _scale;
    _to = _toScaleIn;
    _duration = _durationIn;
    _elapsed = 0;
    _out = false;
}

void ButtonAnimation::ScaleOut() {
    _from = _scale;
    _to = 1.0f;
    _duration = _durationOut;
    _elapsed = 0;
    _out = true;
}

void ButtonAnimation::Apply(float scale) {
    _scale = scale;
    const glm::vec3 s = transform().localScale();
    transform().SetLocalScale({scale, scale, s.z});
}

void ButtonAnimation::Update() {
    const bool pressed = _selectable && _selectable->isPressed();
    if (pressed != _wasPressed) {
        _wasPressed = pressed;
        pressed ? OnPointerDown() : OnPointerUp();
    }
    if (_duration <= 0) return;
    _elapsed += Engine::Time::unscaledDeltaTime();  // buttons answer also while the game is paused
    const float k = std::min(_elapsed / _duration, 1.0f);
    // Halfway through a press from 1.0, k is 0.5, the quadratic gives 0.75 and the scale is
    // 0.9625. On release the Back curve runs past its end value, so the scale briefly exceeds 1
    // before settling.
    const float eased = _out ? k + _amplitude * (Easing::Back::Out(k) - k) : Easing::Quadratic::Out(k);
    Apply(_from + (_to - _from) * eased);
    if (k >= 1.0f) _duration = 0;
}

void ButtonAnimation::OnDisable() {
    // A screen closed by its own button must not open again with a shrunken button.
    _wasPressed = false;
    _duration = 0;
    if (_scale != 1.0f) Apply(1.0f);
}

}  // namespace Game::UI

SHELFMATCH_COMPONENT(Game::UI::ButtonAnimation);
