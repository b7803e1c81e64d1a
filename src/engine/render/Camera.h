#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Fwd.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective (or orthographic) camera looking along its transform's forward (+z). Screen points are pixels
// of the camera's target (the screen, or its render texture) with the origin bottom-left and y up; z is the
// distance in front of the camera.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half height in world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    unsigned cullingMask = 0xFFFFFFFFu;  // bit i draws objects on layer i
    float depth = 0;                     // lower draws first
    RenderTexture* targetTexture = nullptr;

    ~Camera() override;

    static Camera* main();  // first enabled camera tagged "MainCamera" in the active scene
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    void Bind(class FieldBinder& b);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
