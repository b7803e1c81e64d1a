/*
 * Eases a button's scale toward a target chosen from its pressed state, and plays the click sound
 * from the button's or toggle's own events, so sound and squeeze do not depend on each other.
 */
#include "ui/Hud/Common/ButtonPressFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "gameplay/Feedback/SoundEffects.h"

namespace Game::UI::Hud {

void ButtonPressFeedback::Awake() {
    _selectable = gameObject().GetComponent<Engine::Selectable>();
    if (auto* button = gameObject().GetComponent<Engine::Button>())
        button->onClick.AddListener(this, &ButtonPressFeedback::OnClicked);
    if (auto* toggle = gameObject().GetComponent<Engine::Toggle>())
        toggle->onValueChanged.AddListener(this, &ButtonPressFeedback::OnSwitched);
}

void ButtonPressFeedback::OnClicked() {
    Feedback::SoundEffects::Play(Feedback::SoundEffects::Sound::Click);
}

void ButtonPressFeedback::OnDisable() {
    _scale = 1.0f;
    transform().SetLocalScale(glm::vec3(1.0f));
}

void ButtonPressFeedback::Update() {
    // A button made non-interactable while held also springs back.
    const bool pressed = _selectable && _selectable->isPressed() && _selectable->IsInteractable();
    const float target = pressed ? pressedScale : 1.0f;
    if (_scale == target) return;
    // The exponential keeps the speed independent of frame rate: at speed 18 a frame of 1/60 s
    // covers about 26 % of the gap, and two such frames equal one of 1/30 s.
    const float step = 1.0f - std::exp(-speed * Engine::Time::unscaledDeltaTime());
    _scale += (target - _scale) * step;
    // The easing only approaches its target, so this snap is what lets the equality test above end
    // the work.
    if (std::abs(_scale - target) < 0.002f) _scale = target;
    transform().SetLocalScale(glm::vec3(_scale, _scale, 1.0f));
}

void ButtonPressFeedback::Bind(Engine::FieldBinder& b) {
    b.Optional("pressedScale", pressedScale);
    b.Optional("speed", speed);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::ButtonPressFeedback);

}  // namespace Game::UI::Hud
