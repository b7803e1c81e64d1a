#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Level {

// A good on the shelves. Its ID is its kind: two goods match exactly when their IDs are equal. While on
// the shelves its physics is off (kinematic body, collision volume disabled), so touch rays reach the
// slot boxes behind it.
class GoodView : public Engine::Component {
public:
    static constexpr const char* kTag = "Good";

    // Ranges (x = lower, y = upper bound) of the random push and spin of a throw.
    glm::vec2 ThrustX{0.0f}, ThrustY{0.0f}, ThrustZ{0.0f};
    glm::vec2 TorqueX{0.0f}, TorqueY{0.0f}, TorqueZ{0.0f};
    int ID = 0;
    // The template level generation copied this good from (nullptr for a good that came with the
    // level's own template); such a good goes back to the level pool when the level ends.
    const Engine::Template* Source = nullptr;

    // The body is kinematic exactly when value is false; the collision volume is enabled exactly when true.
    void SetPhysics(bool value);
    // Sets the shared material of every renderer of the good.
    void ApplyMaterial(const std::shared_ptr<Engine::Material>& material);
    // Makes the good a child of `slot` with zero local offset and no local rotation.
    void SetParentAndReset(Engine::SceneObject& slot);
    void SetParentAndReset(const Engine::Component& slot);
    // Physics on, then a random push and spin.
    void ThrowByPhysics();
    // Six uniform draws, in order ThrustX, ThrustY, ThrustZ, TorqueX, TorqueY, TorqueZ, applied as a
    // continuous force and torque.
    void AddForce();

    const Engine::SlabVector<Engine::MeshRenderer*>& Renderers() const { return _renderers; }
    Engine::BoxCollider* Collider() const { return _collider; }
    Engine::Rigidbody* Rigidbody() const { return _rigidbody; }
    // The shared material of the first renderer (nullptr without renderers).
    std::shared_ptr<Engine::Material> SharedMaterial() const;

    // Back to the state a new copy has after Awake, for a copy taken from the level pool: tagged a
    // good, physics off, the authored materials.
    void Renew();
    // Off the board for good: untagged, so counting the level's goods by tag no longer sees it, then
    // parked in the level pool when level generation made it, destroyed otherwise.
    void Retire();

    void Awake() override;
    void Bind(Engine::FieldBinder& b);

private:
    Engine::SlabVector<Engine::MeshRenderer*> _renderers;
    // The renderers' materials as authored: the first renderer's, then any others' (most goods have one).
    std::shared_ptr<Engine::Material> _authoredMaterial;
    std::vector<std::shared_ptr<Engine::Material>> _moreAuthoredMaterials;
    Engine::BoxCollider* _collider = nullptr;
    Engine::Rigidbody* _rigidbody = nullptr;
};

}  // namespace Game::Level
