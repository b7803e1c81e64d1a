/*
 * Runs the start-up sequence: load the configuration, put it in the context, initialise the
 * services, then switch to level loading. A configuration that fails to load ends the sequence
 * before anything is installed.
 */
#include "game/States/GameInitializeState.h"

#include <exception>
#include <memory>

#include "core/Context.h"
#include "core/GameStartBehaviour.h"
#include "core/GameStateManager.h"
#include "core/Log.h"
#include "engine/platform/Application.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/GameBalanceManager.h"
#include "game/States/GameLoadLevelState.h"
#include "services/Ads/AdsManager.h"
#include "services/Analytics/GameAnalyticManager.h"
#include "services/Tracking/iOSAuthorizationTrackingManager.h"

namespace Game::States {

void GameInitializeState::Initialize() {
    try {
        _config = Config::GameConfig::Load();
    } catch (const std::exception& e) {
        // A broken configuration must never start a half-configured game: one error, then quit.
        Game::Core::Log::Error(std::string("cannot start: ") + e.what());
        Engine::Application::Quit(1);
        // If Quit returns, going on would dereference the null _config below.
        return;
    }
    // The context receives a raw pointer; ownership stays with _config.
    _context->Install({_config.get()});
    _context->ApplyInstall();
    _iOSAuthorizationTrackingManager->Initialize();
    _gameAnalyticManager->Initialize(*_config);
    _gameBalanceManager->Initialize(*_config);
    _adsManager->Initialize(*_config);
    // Comes last, so the services above have been initialised before the switch to the level state
    // is requested.
    _gameStateManager->SwitchToState(std::make_unique<GameLoadLevelState>());
}

SHELFMATCH_INITIAL_GAME_STATE(Game::States::GameInitializeState);

}  // namespace Game::States
