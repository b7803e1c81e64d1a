#pragma once

namespace Game::Config {
class GameConfig;
}

namespace Game::Managers {

// Reserved for balance rules; created at start-up and initialised with the configuration.
class GameBalanceManager {
public:
    void Initialize(const Config::GameConfig& /*config*/) {}
};

}  // namespace Game::Managers
