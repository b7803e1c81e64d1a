#pragma once
#include "core/Fwd.h"
#include "core/GameState.h"
#include "core/Inject.h"
#include "game/Config/Fwd.h"
#include "game/Managers/Fwd.h"
#include "ui/Fwd.h"

namespace Game::States {

// Shows the splash screen, builds the saved level (wrapping to level 1 past the end of the table) and
// hands over to the tutorial or the play state.
class GameLoadLevelState : public Game::Core::GameState {
    SHELFMATCH_INJECTABLE(GameLoadLevelState, Game::Core::GameState)
    SHELFMATCH_INJECT(private, Game::Core::GameStateManager, _gameStateManager)
    SHELFMATCH_INJECT(private, Core::Context, _context)
    SHELFMATCH_INJECT(private, UI::HudManager, _hudManager)
    SHELFMATCH_INJECT(private, Config::GameConfig, _config)
    SHELFMATCH_INJECT(private, Managers::ResourcesManager, _resourcesManager)

public:
    void Initialize() override;
    void Dispose() override {}

    int Level() const { return _level; }
    bool IsTutorial() const { return _isTutorial; }

private:
    int _level = 0;
    bool _isTutorial = false;
};

}  // namespace Game::States
