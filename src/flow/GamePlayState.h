#pragma once
#include <memory>
#include <vector>

#include "core/Fwd.h"
#include "core/ModuleGameState.h"
#include "game/Config/Fwd.h"
#include "game/Managers/Fwd.h"
#include "gameplay/Fwd.h"
#include "gameplay/Level/Fwd.h"
#include "gameplay/Modules/Fwd.h"
#include "services/Fwd.h"
#include "ui/Fwd.h"

namespace Game::States {

// Plays the loaded level: creates the level's managers and modules, starts the clock and the touch
// surface, shows the gameplay screen; leaving tears all of it down and destroys the level. It opens the
// screens the level's rules announce (won, time up, tools, a purchase) and answers the screens' requests.
class GamePlayState : public Game::Core::ModuleGameState {
    SHELFMATCH_INJECTABLE(GamePlayState, Game::Core::ModuleGameState)
    SHELFMATCH_INJECT(protected, Core::Context, _context)
    SHELFMATCH_INJECT(protected, Config::GameConfig, _config)
    SHELFMATCH_INJECT(protected, Level::LevelView, _levelView)
    SHELFMATCH_INJECT(protected, Services::AdsManager, _adsManager)
    SHELFMATCH_INJECT(protected, Services::GameAnalyticManager, _gameAnalyticManager)
    SHELFMATCH_INJECT(protected, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(protected, Game::Core::GameStateManager, _gameStateManager)
    SHELFMATCH_INJECT(protected, Gameplay::GameView, _gameView)
    SHELFMATCH_INJECT(protected, UI::HudManager, _hudManager)

public:
    GamePlayState();
    ~GamePlayState() override;

    void Initialize() override;
    void Dispose() override;
    void InitLevelModules() override;

    Managers::GameManager* GameManager() const { return gameManager.get(); }
    Gameplay::LevelManager* LevelManager() const { return levelManager.get(); }
    Modules::UISpriteManager* UISpriteManager() const { return _uiSpriteManager.get(); }
    // The level is won, and the level-complete screen waits for the last pop and stars to finish.
    bool IsWinHeld() const { return _winHeld; }

protected:
    std::unique_ptr<Managers::GameManager> gameManager;
    std::unique_ptr<Gameplay::LevelManager> levelManager;

private:
    void OnLevelWon();
    void OnWinHeldTick();
    bool IsWinSettled() const;
    void ShowLevelComplete();
    void OnTimeIsUp();
    void OnGoodsMerged();
    void Checkpoint(const char* kind);
    void OnToolPurchaseAsked(Modules::ToolModel* model);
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
