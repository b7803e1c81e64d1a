#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "core/Fwd.h"
#include "core/OneListener.h"
#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"
#include "gameplay/Modules/Fwd.h"

namespace Game::Modules {

// Scene side of the UISpritesModule; sits on the game view's root object. Spawns stars one after the
// other at a screen point and sends each to the star counter; several spawns run side by side.
//
// Authored: {"type": "UISpritesModuleView", "starEnd": "Canvas/GamePlayHud/TopBar/Stars",
//            "starsPool": "Canvas/FlyingStars"}
class UISpritesModuleView : public Engine::Component {
public:
    static constexpr float _spawnDelay = 0.1f;      // seconds between two stars
    static constexpr float _spriteRadius = 275.0f;  // screen units of the scatter about the start
    static constexpr size_t kRoutinesCapacity = 8;

    Core::OneListener<> ON_ONE_SPRITE_MOVE_COMPLETE;  // once per star that has arrived

    // Spawns `count` stars at a screen point (x, y; z is the depth): the first at once, then one every
    // _spawnDelay seconds of game time.
    void SpawnParticles(int count, const glm::vec3& startPosition);
    void OnMoveComplete(SpriteView* sprite);
    size_t RunningSpawns() const { return _routines.size(); }

    void Awake() override;
    void Update() override;
    void Bind(Engine::FieldBinder& b);

private:
    struct Routine {
        int remaining;
        glm::vec3 start;
        float wait;
        long frame;  // started in this frame: its wait begins with the next one
    };
    void SpawnOne(const glm::vec3& startPosition);

    Engine::RectTransform* _starEnd = nullptr;
    Core::ComponentPoolFactory* _starsPool = nullptr;
    std::vector<Routine> _routines;
};

}  // namespace Game::Modules
