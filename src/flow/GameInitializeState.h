#pragma once
#include <memory>

#include "core/Fwd.h"
#include "core/GameState.h"
#include "core/Inject.h"
#include "game/Config/Fwd.h"
#include "game/Managers/Fwd.h"
#include "services/Fwd.h"

namespace Game::States {

// Loads and installs the configuration, starts the long-lived services, then loads the first level.
class GameInitializeState : public Game::Core::GameState {
    SHELFMATCH_INJECTABLE(GameInitializeState, Game::Core::GameState)
    SHELFMATCH_INJECT(private, Game::Core::GameStateManager, _gameStateManager)
    SHELFMATCH_INJECT(private, Game::Services::AdsManager, _adsManager)
    SHELFMATCH_INJECT(private, Game::Services::iOSAuthorizationTrackingManager,
                      _iOSAuthorizationTrackingManager)
    SHELFMATCH_INJECT(private, Game::Services::GameAnalyticManager, _gameAnalyticManager)
    SHELFMATCH_INJECT(private, Core::Context, _context)
    SHELFMATCH_INJECT(private, Game::Managers::ResourcesManager, _resourcesManager)

public:
    void Initialize() override;
    void Dispose() override {}

private:
    std::shared_ptr<Config::GameConfig> _config;  // kept for the life of the process
};

}  // namespace Game::States
