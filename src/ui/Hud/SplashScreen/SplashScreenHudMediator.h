#pragma once
#include "core/Fwd.h"
#include "core/Inject.h"
#include "game/Config/Fwd.h"
#include "ui/Hud/SplashScreen/SplashScreenHudView.h"
#include "ui/Mediator.h"

namespace Game::UI::Hud {

// Runs the bar for SplashScreenDuration seconds of frame time, then closes itself.
class SplashScreenHudMediator : public UI::Mediator<SplashScreenHudView> {
    SHELFMATCH_INJECTABLE(SplashScreenHudMediator, UI::Mediator<SplashScreenHudView>)
    SHELFMATCH_INJECT(private, Config::GameConfig, _config)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)

public:
    void Show() override;
    void Hide() override;

private:
    void OnTICK();
    void UpdateBar();

    float _duration = 0;
    float _elapsed = 0;
};

}  // namespace Game::UI::Hud
