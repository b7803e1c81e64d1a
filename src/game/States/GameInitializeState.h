#pragma once
#include "core/GameState.h"

namespace Game::States {

// The first game state, entered by the entry component at the end of start-up.
class GameInitializeState : public Game::Core::GameState {
public:
    void Initialize() override {}
    void Dispose() override {}
};

}  // namespace Game::States
