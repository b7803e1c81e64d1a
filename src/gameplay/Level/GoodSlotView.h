#pragma once
#include <glm/vec3.hpp>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Level {

// A front-row slot of a shelf. Touches find it by a ray hitting its box; a good standing in it is a child
// of the slot object at zero offset, so the slot's origin is the good's base centre.
class GoodSlotView : public Engine::Component {
public:
    // Switches the slot's box on or off; a disabled slot cannot be hit by a touch ray.
    void Enabled(bool value);
    glm::vec3 ColliderSize() const;
    // The slot's world position (where a good stands).
    glm::vec3 Position() const;
    // The world centre of the slot's box: the point to aim a touch at.
    glm::vec3 ColliderCenter() const;
    Engine::BoxCollider* Collider() const { return _collider; }

    void Bind(Engine::FieldBinder& b);

private:
    Engine::BoxCollider* _collider = nullptr;
};

}  // namespace Game::Level
