#pragma once
#include "core/GameState.h"

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Context;
class GameStateManager;
}  // namespace Game::Core
namespace Game::Managers {
class ResourcesManager;
}
namespace Game::UI::Core {
class HudManager;
}

namespace Game::States {

// Shows the splash screen, builds the saved level (wrapping to level 1 past the end of the table) and
// hands over to the tutorial or the play state.
class GameLoadLevelState : public Game::Core::GameState {
public:
    void Initialize() override;
    void Dispose() override {}

    int Level() const { return _level; }
    bool IsTutorial() const { return _isTutorial; }

private:
    Game::Core::GameStateManager* _gameStateManager = nullptr;  // injected
    Game::Core::Context* _context = nullptr;                    // injected
    Game::UI::Core::HudManager* _hudManager = nullptr;          // injected
    Config::GameConfig* _config = nullptr;                      // injected
    Managers::ResourcesManager* _resourcesManager = nullptr;    // injected
    int _level = 0;
    bool _isTutorial = false;
};

}  // namespace Game::States
