#pragma once
#include "core/GameState.h"

namespace Game::States {

// A state that does nothing; no transition of the game enters it.
class GameEmptyState : public Game::Core::GameState {
public:
    void Initialize() override {}
    void Dispose() override {}
};

}  // namespace Game::States
