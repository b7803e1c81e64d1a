/*
 * Forwards the static physics calls to the active scene's PhysicsWorld, each with its own answer
 * when no scene is active.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    Scene* scene = SceneManager::ActiveScene();
    // A missing scene or world counts as a miss, and hit is written only on success.
    PhysicsWorld* world = scene ? scene->FindExtension<PhysicsWorld>() : nullptr;
    return world && world->Raycast(ray, hit, maxDistance, layerMask);
}

glm::vec3 Physics::gravity() {
    Scene* scene = SceneManager::ActiveScene();
    return scene ? scene->Extension<PhysicsWorld>().gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (Scene* scene = SceneManager::ActiveScene()) scene->Extension<PhysicsWorld>().SetGravity(gravity);
}

}  // namespace Engine
