#pragma once
#include <memory>

#include "core/GameState.h"

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Context;
}
namespace Game::Managers {
class GameManager;
}
namespace Game::UI::Core {
class HudManager;
}

namespace Game::States {

// The menu screen over a fresh copy of the saved model. No transition of the game enters it.
class GameMenuState : public Game::Core::GameState {
public:
    GameMenuState();
    ~GameMenuState() override;
    void Initialize() override;
    void Dispose() override;

private:
    Game::UI::Core::HudManager* _hudManager = nullptr;  // injected
    Config::GameConfig* _config = nullptr;              // injected
    Game::Core::Context* _context = nullptr;            // injected
    std::unique_ptr<Managers::GameManager> gameManager;
};

}  // namespace Game::States
