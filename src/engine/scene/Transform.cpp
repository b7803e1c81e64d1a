/*
 * Derives world placement from local values by walking up the parents on each call; no world value
 * is stored here. The world setters convert back to local values and store them through the local
 * setters, which also count the change.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/SceneObject.h"

namespace Engine {

Transform* Transform::parent() const {
    SceneObject* p = _owner.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    // Most authored objects are not turned: skip the six sines and cosines. The quaternion is the one
    // they would give (+0 angles only; -0 gives negative zeros).
    const auto zero = [](float a) { return a == 0.0f && !std::signbit(a); };
    if (zero(degrees.x) && zero(degrees.y) && zero(degrees.z)) {
        SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

// Scale applies first, then rotation, then translation: with position (10, 0, 0), no rotation and
// scale 2, the point (1, 0, 0) lands at (12, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::WorldMatrix() const {
    const Transform* p = parent();
    return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return p ? glm::vec3(p->WorldMatrix() * glm::vec4(_localPosition, 1.0f)) : _localPosition;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * _localRotation : _localRotation;
}

// Multiplies scales per axis and ignores rotation, so it is exact only while turned objects have
// uniformly scaled ancestors.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    // The parent's matrix must be invertible, so no ancestor may have a zero scale on an axis.
    SetLocalPosition(p ? glm::vec3(glm::inverse(p->WorldMatrix()) * glm::vec4(world, 1.0f)) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // Undoing the parent's rotation on the left makes rotation() multiply back to the requested
    // value.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}
// Left-handed convention of the authored data: +z points away from the viewer into the scene.
glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
// Uses the rotation alone, so scale does not change the length of a direction.
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

}  // namespace Engine
