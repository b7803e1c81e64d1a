/*
 * Holds only the macro that registers the balance manager as a root object.
 */
#include "game/Managers/GameBalanceManager.h"

#include "core/GameStartBehaviour.h"

namespace Game::Managers {

SHELFMATCH_ROOT_OBJECT(Game::Managers::GameBalanceManager, BalanceManager);

}  // namespace Game::Managers
