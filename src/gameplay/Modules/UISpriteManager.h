#pragma once
#include <glm/vec3.hpp>

#include "core/ActionExtensions.h"
#include "core/OneListener.h"

namespace Game::Modules {

// The per-level hub of flying sprites (stars flying to their counter); created by the play state.
// It also counts the stars still on their way, so the counter the player watches can hold back what has
// not landed yet while the level model already has it.
class UISpriteManager {
public:
    // (count, world position the sprites start from)
    Core::OneListener<int, glm::vec3> ON_SPAWN_UI_SPRITES;
    // The stars in flight changed: more were announced, or one landed.
    Core::OneListener<> ON_STARS_IN_FLIGHT_CHANGED;
    Core::OneListener<> ON_STAR_LANDED;  // after the count has dropped

    void FireSpawnUISprite(int count, glm::vec3 startPositionWorld) {
        Core::ActionExtensions::SafeInvoke(ON_SPAWN_UI_SPRITES, count, startPositionWorld);
    }

    int StarsInFlight() const { return _starsInFlight; }
    // Kept by the module that flies the stars.
    void AddStarsInFlight(int count) {
        if (count <= 0) return;
        _starsInFlight += count;
        Core::ActionExtensions::SafeInvoke(ON_STARS_IN_FLIGHT_CHANGED);
    }
    void FireStarLanded() {
        if (_starsInFlight > 0) --_starsInFlight;
        Core::ActionExtensions::SafeInvoke(ON_STARS_IN_FLIGHT_CHANGED);
        Core::ActionExtensions::SafeInvoke(ON_STAR_LANDED);
    }
    void ClearStarsInFlight() {
        if (_starsInFlight == 0) return;
        _starsInFlight = 0;
        Core::ActionExtensions::SafeInvoke(ON_STARS_IN_FLIGHT_CHANGED);
    }
    void Dispose() {}

private:
    int _starsInFlight = 0;
};

}  // namespace Game::Modules
