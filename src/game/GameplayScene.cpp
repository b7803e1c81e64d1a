// The game scene built in code: a root object carrying the entry component.
#include "core/GameStartBehaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {
const bool registered = [] {
    Engine::SceneManager::Register("Gameplay", [](Engine::Scene& scene) {
        scene.CreateObject("Game").AddComponent<Game::Core::GameStartBehaviour>();
    });
    if (Engine::SceneManager::BuildOrder().empty()) Engine::SceneManager::SetBuildOrder({"Gameplay"});
    return true;
}();
}  // namespace
