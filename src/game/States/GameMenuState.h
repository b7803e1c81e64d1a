#pragma once
#include <memory>

#include "core/GameState.h"
#include "core/Inject.h"

namespace Game::Config {
class GameConfig;
}
namespace Injection {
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
    SHELFMATCH_INJECTABLE(GameMenuState, Game::Core::GameState)
    SHELFMATCH_INJECT(private, Game::UI::Core::HudManager, _hudManager)
    SHELFMATCH_INJECT(private, Config::GameConfig, _config)
    SHELFMATCH_INJECT(private, Injection::Context, _context)

public:
    GameMenuState();
    ~GameMenuState() override;
    void Initialize() override;
    void Dispose() override;

private:
    std::unique_ptr<Managers::GameManager> gameManager;
};

}  // namespace Game::States
