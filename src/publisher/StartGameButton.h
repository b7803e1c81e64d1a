#pragma once
#include "engine/scene/Component.h"

namespace Game::Publishing {

// On the start button: loads the game scene.
class StartGameButton : public Engine::Component {
public:
    static constexpr const char* kGameScene = "Gameplay";
    void Awake() override;
    void StartGame();
};

}  // namespace Game::Publishing
