/*
 * Pulses and recolours the clock's pill when time is low. Show records the state and restarts the
 * pulse on each new low second, while Update turns the time since then into a scale. Awake must
 * run first, as it saves the authored colours that ApplyColors restores.
 */
#include "ui/Hud/GamePlay/LevelClockView.h"

#include <cmath>

#include "engine/platform/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::UI::Hud {

void LevelClockView::Bind(Engine::FieldBinder& b) {
    b.Ref("text", _text, true);
}

void LevelClockView::Awake() {
    _pill = gameObject().GetComponent<Engine::Image>();
    if (_text) _textColor = _text->color();
    if (_pill) _pillColor = _pill->color();
}

void LevelClockView::Show(bool lowTime, int64_t secondsLeft) {
    // Compared before _second is overwritten, or a new second would never be noticed.
    if (lowTime && secondsLeft != _second) _sincePulse = 0;
    _second = secondsLeft;
    if (lowTime == _low) return;
    _low = lowTime;
    if (!_low) _sincePulse = 10.0f;
    ApplyColors();
}

void LevelClockView::ApplyColors() {
    if (_text) _text->SetColor(_low ? _lowTextColor : _textColor);
    if (_pill) _pill->SetColor(_low ? _lowPillColor : _pillColor);
}

void LevelClockView::Update() {
    _sincePulse += Engine::Time::unscaledDeltaTime();
    // The scale peaks near 1.16 and fades exponentially: 0.1 seconds later it is about 1.08.
    const float s = _low ? 1.0f + kPulseScale * std::exp(-kPulseDecay * _sincePulse) : 1.0f;
    if (transform().localScale().x != s) transform().SetLocalScale(glm::vec3(s, s, 1.0f));
}

SHELFMATCH_COMPONENT(Game::UI::Hud::LevelClockView);

}  // namespace Game::UI::Hud
