#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Scene.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace Engine {

// One Bullet world per scene (scene.Extension<PhysicsWorld>()). Colliders and bodies join it while they
// are enabled on active objects. Transforms stay the source of truth: before every step and every cast
// the world picks up transforms that changed (moved, rotated, scaled or re-parented) since it last saw
// them; after a step, dynamic bodies write their simulated pose back to their transforms.
class PhysicsWorld final : public SceneExtension {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Heap allocations Bullet has made so far in this process (for benchmarks).
    static unsigned long long LibraryAllocations();

    Scene& scene() const { return _scene; }
    glm::vec3 gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);

    // One fixed step: sync transforms, simulate dt seconds, write dynamic poses back.
    void Step(float dt);
    // Pushes changed transforms and collider fields into Bullet. Casts call it themselves.
    void SyncTransforms();
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask);

    const std::vector<BoxCollider*>& colliders() const { return _colliders; }
    const std::vector<Rigidbody*>& bodies() const { return _bodies; }

    // Component use.
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    btDiscreteDynamicsWorld& bullet() { return *_world; }

private:
    void AddStatic(BoxCollider& c);
    void RemoveStatic(BoxCollider& c);
    void Attach(Rigidbody& body, BoxCollider& c);
    void Detach(Rigidbody& body, BoxCollider& c);

    Scene& _scene;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<BoxCollider*> _colliders;
    std::vector<Rigidbody*> _bodies;
};

}  // namespace Engine
