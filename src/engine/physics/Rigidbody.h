#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

class btCompoundShape;
class btRigidBody;

namespace Engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body carrying the box colliders of its object. Dynamic bodies are simulated and write their pose
// back to the transform every fixed step; kinematic bodies follow their transform and push dynamic ones.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    float mass() const { return _mass; }
    void SetMass(float mass);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    float drag() const { return _drag; }  // per second, linear
    float angularDrag() const { return _angularDrag; }
    void SetDrag(float drag);
    void SetAngularDrag(float angularDrag);

    // Forces accumulate until the next fixed step; kinematic bodies ignore them.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);
    bool IsSleeping() const;
    void WakeUp();

    const SlabVector<BoxCollider*>& colliders() const { return _colliders; }

    void OnEnable() override;
    void OnDisable() override;
    void Bind(FieldBinder& b);

private:
    friend class PhysicsWorld;
    void ApplyMassAndFlags();
    void RebuildShape();
    void TeleportToTransform();

    bool _isKinematic = false;
    float _mass = 1.0f;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;

    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _rb;
    SlabVector<BoxCollider*> _colliders;
    PhysicsWorld* _world = nullptr;
    bool _shapeDirty = true;
    unsigned long long _signature = 0;
};

}  // namespace Engine
