#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include "engine/Fwd.h"

namespace Engine {

// Local placement of a scene object relative to its parent; world values are derived on demand.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& gameObject() const { return _owner; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        ++_version;
    }
    void SetLocalRotation(const glm::quat& r) {
        _localRotation = r;
        ++_version;
    }
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        ++_version;
    }

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;  // localToWorld
    glm::vec3 position() const;     // world position
    glm::quat rotation() const;     // world rotation
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    // Counts changes to this transform (not its ancestors); lets caches notice a move cheaply.
    unsigned long version() const { return _version; }

private:
    SceneObject& _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    unsigned long _version = 0;
};

}  // namespace Engine
