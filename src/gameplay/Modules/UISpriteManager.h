#pragma once
#include <glm/vec3.hpp>

#include "core/ActionExtensions.h"
#include "core/OneListener.h"

namespace Game::Modules {

// The per-level hub of flying sprites (stars flying to their counter); created by the play state.
class UISpriteManager {
public:
    // (count, world position the sprites start from)
    OneListener<int, glm::vec3> ON_SPAWN_UI_SPRITES;

    void FireSpawnUISprite(int count, glm::vec3 startPositionWorld) {
        ActionExtensions::SafeInvoke(ON_SPAWN_UI_SPRITES, count, startPositionWorld);
    }
    void Dispose() {}
};

}  // namespace Game::Modules
