#pragma once
#include "core/State.h"

namespace Game::Core {

// Base of every phase of the game (initialising, loading, playing ...).
class GameState : public Core::State {};

}  // namespace Game::Core
