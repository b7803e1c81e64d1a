#pragma once
#include <memory>

#include "core/GameState.h"

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Context;
class GameStateManager;
}  // namespace Game::Core
namespace Game::Managers {
class GameBalanceManager;
}
namespace Game::Services {
class AdsManager;
class iOSAuthorizationTrackingManager;
class GameAnalyticManager;
}  // namespace Game::Services

namespace Game::States {

// Loads and installs the configuration, starts the long-lived services, then loads the first level.
class GameInitializeState : public Game::Core::GameState {
public:
    void Initialize() override;
    void Dispose() override {}

private:
    Game::Core::GameStateManager* _gameStateManager = nullptr;                                    // injected
    Game::Services::AdsManager* _adsManager = nullptr;                                            // injected
    Game::Services::iOSAuthorizationTrackingManager* _iOSAuthorizationTrackingManager = nullptr;  // injected
    Game::Services::GameAnalyticManager* _gameAnalyticManager = nullptr;                          // injected
    Game::Core::Context* _context = nullptr;                                                      // injected
    Game::Managers::GameBalanceManager* _gameBalanceManager = nullptr;                            // injected

    std::shared_ptr<Config::GameConfig> _config;  // kept for the life of the process
};

}  // namespace Game::States
