#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/SplashScreen/SplashScreenHudView.h"

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Injector;
class Timer;
}  // namespace Game::Core

namespace Game::UI::Hud {

// Runs the bar for SplashScreenDuration seconds of frame time, then closes itself.
class SplashScreenHudMediator : public Game::UI::Core::Mediator<SplashScreenHudView> {
public:
    void Show() override;
    void Hide() override;
    void InjectFields(Game::Core::Injector& injector);

private:
    void OnTICK();
    void UpdateBar();

    Config::GameConfig* _config = nullptr;  // injected
    Game::Core::Timer* _timer = nullptr;    // injected
    float _duration = 0;
    float _elapsed = 0;
};

}  // namespace Game::UI::Hud
