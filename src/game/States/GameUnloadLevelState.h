#pragma once
#include "core/GameState.h"
#include "core/Inject.h"

namespace Game::Level {
class LevelView;
}

namespace Game::States {

// Exists for completeness; no transition of the game enters it.
class GameUnloadLevelState : public Game::Core::GameState {
    SHELFMATCH_INJECTABLE(GameUnloadLevelState, Game::Core::GameState)
    SHELFMATCH_INJECT(private, Level::LevelView, _levelView)

public:
    void Initialize() override {}
    void Dispose() override {}
};

}  // namespace Game::States
