#pragma once
#include <memory>
#include <vector>

#include "core/ModuleGameState.h"

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Injection {
class Context;
}
namespace Game::Level {
class LevelView;
}
namespace Game::Managers {
class GameManager;
class LevelManager;
}  // namespace Game::Managers
namespace Game::Modules {
class UISpriteManager;
}
namespace Game::Services {
class AdsManager;
class GameAnalyticManager;
}  // namespace Game::Services

namespace Game::States {

// Plays the loaded level: creates the level's managers and modules, starts the clock and the touch
// surface, shows the gameplay screen; leaving tears all of it down and destroys the level.
class GamePlayState : public Game::Core::ModuleGameState {
    SHELFMATCH_INJECTABLE(GamePlayState, Game::Core::ModuleGameState)
    SHELFMATCH_INJECT(protected, Injection::Context, _context)
    SHELFMATCH_INJECT(protected, Config::GameConfig, _config)
    SHELFMATCH_INJECT(protected, Level::LevelView, _levelView)
    SHELFMATCH_INJECT(protected, Services::AdsManager, _adsManager)
    SHELFMATCH_INJECT(protected, Services::GameAnalyticManager, _gameAnalyticManager)
    SHELFMATCH_INJECT(protected, Game::Core::Timer, _timer)

public:
    GamePlayState();
    ~GamePlayState() override;

    void Initialize() override;
    void Dispose() override;
    void InitLevelModules() override;

    Managers::GameManager* GameManager() const { return gameManager.get(); }
    Managers::LevelManager* LevelManager() const { return levelManager.get(); }
    Modules::UISpriteManager* UISpriteManager() const { return _uiSpriteManager.get(); }

protected:
    std::unique_ptr<Managers::GameManager> gameManager;
    std::unique_ptr<Managers::LevelManager> levelManager;

private:
    // The previous visit's objects may still be on the call stack when a screen's button switches
    // states; they are destroyed once a later frame starts a visit.
    void RetirePreviousVisit();

    std::unique_ptr<Modules::UISpriteManager> _uiSpriteManager;
    struct Retired;
    std::vector<std::unique_ptr<Retired>> _retired;
};

}  // namespace Game::States
