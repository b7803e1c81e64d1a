#pragma once
#include "core/GameState.h"
#include "core/StateManager.h"

namespace Game::Core {

// The game's one state machine, installed in the root context by the entry component.
class GameStateManager : public Core::StateManager<GameState> {};

}  // namespace Game::Core
