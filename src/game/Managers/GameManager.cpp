/*
 * Loads the model once, at construction, and passes each request straight to its listener; a
 * request made with no listener is dropped, not queued.
 */
#include "game/Managers/GameManager.h"

#include "game/Config/GameConfig.h"

namespace Game::Managers {

GameManager::GameManager(const Config::GameConfig& config) : Model(Domain::GameModel::Load(config)) {}

void GameManager::FireVibrate() {
    if (ON_VIBRATE.Count() > 0) ON_VIBRATE.Invoke();
}

void GameManager::FireTryToShowInt() {
    if (ON_TRY_TO_SHOW_INTERSTITIAL.Count() > 0) ON_TRY_TO_SHOW_INTERSTITIAL.Invoke();
}

}  // namespace Game::Managers
