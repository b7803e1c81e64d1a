#pragma once
#include <glm/vec3.hpp>
#include <limits>

#include "engine/Fwd.h"
#include "engine/render/Camera.h"

namespace Engine {

struct RaycastHit {
    SceneObject* gameObject = nullptr;
    BoxCollider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // the hit face's outward normal
    float distance = 0;      // along the ray from its origin
};

// Queries against the active scene's physics world.
class Physics {
public:
    static constexpr unsigned kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest enabled collider on an active object whose layer is in layerMask and that the ray enters
    // within maxDistance. A ray that starts inside a box does not hit that box. Triggers are hit too.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        unsigned layerMask = kAllLayers);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);  // the active scene's world
};

}  // namespace Engine
