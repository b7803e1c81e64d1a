/*
 * Show subscribes to the timer, and each tick advances the bar until the configured duration has
 * passed.
 */
#include "ui/Hud/SplashScreen/SplashScreenHudMediator.h"

#include "core/Timer.h"
#include "engine/platform/Time.h"
#include "engine/ui/Image.h"
#include "game/Config/GameConfig.h"

namespace Game::UI::Hud {

void SplashScreenHudMediator::Show() {
    _duration = _config->SplashScreenDuration;
    _timer->TICK.Add(Core::Callback(this, &SplashScreenHudMediator::OnTICK));
}

void SplashScreenHudMediator::Hide() {
    _timer->TICK.Remove(Core::Callback(this, &SplashScreenHudMediator::OnTICK));
}

void SplashScreenHudMediator::UpdateBar() {
    // With 0.5 of 2 seconds elapsed the bar is at 0.25; a duration of zero or less shows it full
    // and avoids the division.
    if (auto* bar = _view->FillBarImage()) bar->SetFillAmount(_duration > 0 ? _elapsed / _duration : 1.0f);
}

void SplashScreenHudMediator::OnTICK() {
    // Drawn before this frame's time is added.
    UpdateBar();
    _elapsed += Engine::Time::deltaTime();
    if (_duration <= _elapsed) {
        _timer->TICK.Remove(Core::Callback(this, &SplashScreenHudMediator::OnTICK));
        InternalHide();
    }
}

}  // namespace Game::UI::Hud
