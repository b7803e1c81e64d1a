/*
 * Keeps a box collider's world-space box and its Bullet shape in step with its transform and
 * fields. Enabling or disabling it joins or leaves the scene's PhysicsWorld, which calls PushPose
 * when the placement or a field has changed. PushPose caches the oriented box that IntersectRay
 * later tests, so a cast is only as current as the last sync.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
using namespace BulletMath;

SHELFMATCH_COMPONENT(Engine::BoxCollider);

BoxCollider::BoxCollider() : _shape(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f))) {
    _object = std::make_unique<btCollisionObject>();
    _object->setCollisionShape(_shape.get());
    _object->setUserPointer(this);
}

BoxCollider::~BoxCollider() {
    // Runs while the shape and collision object still exist, so Bullet is not left pointing at
    // freed ones; after OnDisable, _world is already null.
    if (_world) _world->Remove(*this);
}

void BoxCollider::OnEnable() {
    gameObject().scene().Extension<PhysicsWorld>().Add(*this);
}

void BoxCollider::OnDisable() {
    if (_world) _world->Remove(*this);
}

void BoxCollider::Bind(FieldBinder& b) {
    b.Optional("center", center);
    b.Optional("size", size);
    b.Optional("isTrigger", isTrigger);
    if (size.x < 0 || size.y < 0 || size.z < 0) b.Fail("size", "negative box size");
    // No real signature is 0, so the next sync calls PushPose.
    _signature = 0;
}

bool BoxCollider::PushPose() {
    const Transform& t = transform();
    _signature = Signature(t);
    glm::vec3 pos = t.position();
    glm::quat rot = t.rotation();
    glm::vec3 scale = t.lossyScale();
    glm::vec3 absScale = glm::abs(scale);

    bool shapeChanged = scale != _syncedScale || center != _syncedCenter || size != _syncedSize;
    _syncedScale = scale;
    _syncedCenter = center;
    _syncedSize = size;
    // The offset keeps the scale's sign while the extents drop it: centre x 1, size x 1 and scale
    // x -2 give offset -2 and half extent 1.
    _offset = center * scale;
    _obbAxes = glm::mat3_cast(rot);
    _obbCenter = pos + _obbAxes * _offset;
    _obbHalf = glm::abs(size) * absScale * 0.5f;

    if (shapeChanged) {
        // The unit box (half extents 0.5) scaled to the world size; the margin shrinks for tiny boxes
        // so Bullet's inner box never turns inside out.
        glm::vec3 full = glm::max(glm::abs(size) * absScale, glm::vec3(1e-5f));
        float minHalf = std::min({full.x, full.y, full.z}) * 0.5f;
        // Half extents under 0.2 get a smaller margin: a thinnest half of 0.05 gives 0.01.
        _shape->setMargin(std::min(0.04f, minHalf * 0.2f));
        _shape->setLocalScaling(ToBt(full));
    }
    if (_appliedTrigger != isTrigger) {
        _appliedTrigger = isTrigger;
        int flags = _object->getCollisionFlags();
        _object->setCollisionFlags(isTrigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                             : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    if (!_body) {
        btTransform bt(ToBt(rot), ToBt(_obbCenter));
        _object->setWorldTransform(bt);
        _object->setInterpolationWorldTransform(bt);
    }
    return shapeChanged;
}

float BoxCollider::IntersectRay(const Ray& ray, float maxDistance, glm::vec3* normal) const {
    // Slab test in the box's frame: exact, unlike a convex cast with margins.
    glm::vec3 d = ray.origin - _obbCenter;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = maxDistance;
    int nearAxis = -1;
    float nearSign = 0;
    // Each axis narrows the span from tNear to tFar. A ray starting 5 units before a box of half
    // extent 0.5 has e = -5 and f = 1, so it enters at 4.5 and leaves at 5.5.
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis = _obbAxes[i];
        float e = glm::dot(axis, d);  // origin along the axis
        float f = glm::dot(axis, ray.direction);
        float h = _obbHalf[i];
        // Parallel to these two faces, the ray has no crossing to compute, so its origin must
        // already lie between them.
        if (std::fabs(f) < 1e-12f) {
            if (e < -h || e > h) return -1.0f;
            continue;
        }
        float t1 = (-h - e) / f, t2 = (h - e) / f;
        float sign = -1.0f;  // entering through the -axis face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return -1.0f;
    }
    // A negative tNear means the origin is inside the box or already past it.
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return -1.0f;
    if (normal) *normal = _obbAxes[nearAxis] * nearSign;
    return tNear;
}

}  // namespace Engine
