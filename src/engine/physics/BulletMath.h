#pragma once
// Conversions between GLM and Bullet, and the transform signature; for the physics sources only.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"

namespace Engine::BulletMath {

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// Changes whenever the transform or any ancestor changes or the chain of parents changes, without
// computing a matrix: a cheap way to find colliders whose world placement may have moved.
inline unsigned long long Signature(const Transform& t) {
    unsigned long long h = 1469598103934665603ull;
    for (const Transform* p = &t; p; p = p->parent()) {
        h = (h ^ static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p))) * 1099511628211ull;
        h = (h ^ static_cast<unsigned long long>(p->version())) * 1099511628211ull;
    }
    return h | 1ull;  // never 0, which marks "not synced yet"
}

}  // namespace Engine::BulletMath
