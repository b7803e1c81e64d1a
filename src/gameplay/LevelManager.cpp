// Minimal until its screen/module lands.
#include "gameplay/LevelManager.h"

#include "core/Timer.h"

namespace Game::Managers {

void LevelManager::Initialize() {
    _timer->ONE_SECOND_TICK.Add(Callback(this, &LevelManager::OnSecondTick));
}
void LevelManager::Dispose() {
    _timer->ONE_SECOND_TICK.Remove(Callback(this, &LevelManager::OnSecondTick));
}

}  // namespace Game::Managers
