/*
 * Holds the on/off decision that the analytics module reads before subscribing, so Initialize has
 * to run before that module's own Initialize.
 */
#include "services/Analytics/GameAnalyticManager.h"

#include "core/GameStartBehaviour.h"
#include "game/Config/GameConfig.h"
#include "game/GameConstants.h"

namespace Game::Services {

void GameAnalyticManager::Initialize(const Config::GameConfig& config) {
    _isActive = true;
    if (GameConstants::IsDebugBuild() && !config.SendEventsFromDebugBuild) _isActive = false;
}

void GameAnalyticManager::FireSendCustomEvent(const std::string& eventName) {
    // With no listener the event is dropped, not queued.
    if (ON_CUSTOM_EVENT.Count() > 0) ON_CUSTOM_EVENT.Invoke(eventName);
}

SHELFMATCH_ROOT_OBJECT(Game::Services::GameAnalyticManager, AnalyticManager);

}  // namespace Game::Services
