// The game scene is authored (assets/Scenes/Gameplay.json); this only puts it in the build order, so
// scene index 0 names it until start screens come before it.
#include "engine/scene/SceneManager.h"

namespace {
const bool registered = [] {
    if (Engine::SceneManager::BuildOrder().empty()) Engine::SceneManager::SetBuildOrder({"Gameplay"});
    return true;
}();
}  // namespace
