#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

class btBoxShape;
class btCollisionObject;

namespace Engine {

// An oriented box in the object's local space (centre and size scaled by the transform's world scale).
// It takes part in casts and simulation while enabled on an active object; a Rigidbody on the same
// object carries it, otherwise it is static and simply follows its transform.
class BoxCollider : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;  // no contact response; casts still hit it

    BoxCollider();
    ~BoxCollider() override;

    Rigidbody* attachedRigidbody() const { return _body; }
    // The box in world space as of the world's last sync.
    glm::vec3 worldCenter() const { return _obbCenter; }
    glm::vec3 worldHalfExtents() const { return _obbHalf; }
    // Distance along the ray to where it enters the box, or a negative value when it misses (or starts
    // inside).
    float IntersectRay(const Ray& ray, float maxDistance, glm::vec3* normal) const;

    void OnEnable() override;
    void OnDisable() override;
    void Bind(FieldBinder& b);

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    // Recomputes the world box and the Bullet shape; returns whether the shape's scale or offset changed.
    bool PushPose();

    std::unique_ptr<btBoxShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // used while no body carries the collider
    PhysicsWorld* _world = nullptr;
    Rigidbody* _body = nullptr;
    bool _inBullet = false;
    bool _appliedTrigger = false;
    unsigned long long _signature = 0;
    glm::vec3 _syncedCenter{0.0f}, _syncedSize{0.0f}, _syncedScale{0.0f};
    glm::vec3 _offset{0.0f};  // centre scaled into the object's frame (no rotation)
    glm::vec3 _obbCenter{0.0f}, _obbHalf{0.0f};
    glm::mat3 _obbAxes{1.0f};  // columns: the box's world axes (unit)
};

}  // namespace Engine
