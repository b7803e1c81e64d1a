#include "game/States/GameInitializeState.h"

#include "core/GameStartBehaviour.h"

SHELFMATCH_INITIAL_GAME_STATE(Game::States::GameInitializeState);
