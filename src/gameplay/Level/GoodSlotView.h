// Minimal until its screen/module lands.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Engine {
class BoxCollider;
}

namespace Game::Level {

// A front-row slot; touches find it by a ray hitting its box.
class GoodSlotView : public Engine::Component {
public:
    // Switches the slot's box on or off; a disabled slot cannot be hit by a touch ray.
    void Enabled(bool value);
    glm::vec3 ColliderSize() const;
    glm::vec3 Position() const;

    void Bind(Engine::FieldBinder& b);

private:
    Engine::BoxCollider* _collider = nullptr;
};

}  // namespace Game::Level
