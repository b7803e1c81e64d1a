#pragma once
#include <memory>
#include <vector>

#include "core/ModuleGameState.h"

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class GameStateManager;
class Timer;
}  // namespace Game::Core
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
class GoodsModule;
class ToolsModule;
class UISpriteManager;
}  // namespace Game::Modules
namespace Game::Domain {
class ToolModel;
}
namespace Game::UI {
class GameView;
}
namespace Game::UI::Core {
class HudManager;
}
namespace Game::Services {
class AdsManager;
class GameAnalyticManager;
}  // namespace Game::Services

namespace Game::States {

// Plays the loaded level: creates the level's managers and modules, starts the clock and the touch
// surface, shows the gameplay screen; leaving tears all of it down and destroys the level. It opens the
// screens the level's rules announce (won, time up, tools, a purchase) and answers the screens' requests.
class GamePlayState : public Game::Core::ModuleGameState {
    SHELFMATCH_INJECTABLE(GamePlayState, Game::Core::ModuleGameState)
    SHELFMATCH_INJECT(protected, Injection::Context, _context)
    SHELFMATCH_INJECT(protected, Config::GameConfig, _config)
    SHELFMATCH_INJECT(protected, Level::LevelView, _levelView)
    SHELFMATCH_INJECT(protected, Services::AdsManager, _adsManager)
    SHELFMATCH_INJECT(protected, Services::GameAnalyticManager, _gameAnalyticManager)
    SHELFMATCH_INJECT(protected, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(protected, Game::Core::GameStateManager, _gameStateManager)
    SHELFMATCH_INJECT(protected, Game::UI::GameView, _gameView)
    SHELFMATCH_INJECT(protected, Game::UI::Core::HudManager, _hudManager)

public:
    GamePlayState();
    ~GamePlayState() override;

    void Initialize() override;
    void Dispose() override;
    void InitLevelModules() override;

    Managers::GameManager* GameManager() const { return gameManager.get(); }
    Managers::LevelManager* LevelManager() const { return levelManager.get(); }
    Modules::UISpriteManager* UISpriteManager() const { return _uiSpriteManager.get(); }
    // The level is won, and the level-complete screen waits for the last pop and stars to finish.
    bool IsWinHeld() const { return _winHeld; }

protected:
    std::unique_ptr<Managers::GameManager> gameManager;
    std::unique_ptr<Managers::LevelManager> levelManager;

private:
    void OnLevelWon();
    void OnWinHeldTick();
    bool IsWinSettled() const;
    void ShowLevelComplete();
    void OnTimeIsUp();
    void OnGoodsMerged();
    void Checkpoint(const char* kind);
    void OnToolPurchaseAsked(Domain::ToolModel* model);
    void OnToolsDisposing();
    void OnNextLevelAsked();

    Modules::ToolsModule* _toolsModule = nullptr;
    Modules::GoodsModule* _goodsModule = nullptr;
    bool _winHeld = false;

    // The previous visit's objects may still be on the call stack when a screen's button switches
    // states; they are destroyed once a later frame starts a visit.
    void RetirePreviousVisit();

    std::unique_ptr<Modules::UISpriteManager> _uiSpriteManager;
    struct Retired;
    std::vector<std::unique_ptr<Retired>> _retired;
};

}  // namespace Game::States
