#pragma once
#include "core/GameState.h"

namespace Game::Level {
class LevelView;
}

namespace Game::States {

// Exists for completeness; no transition of the game enters it.
class GameUnloadLevelState : public Game::Core::GameState {
public:
    void Initialize() override {}
    void Dispose() override {}

private:
    Level::LevelView* _levelView = nullptr;  // injected
};

}  // namespace Game::States
