/*
 * Keeps a process-wide list of enabled cameras and converts between world space and the pixels of
 * a camera's target. OnEnable adds a camera to the list, OnDisable and the destructor take it out,
 * and main() searches it in that order. The matrices and point conversions read the transform,
 * fields and target size afresh on each call, so nothing cached can go stale. Bind reads the
 * authored fields and then checks the ranges that the projection maths divides by.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

SHELFMATCH_COMPONENT(Engine::Camera);

namespace {
std::vector<Camera*>& Enabled() {
    // Built on first use and holds plain pointers that it does not own. The reserved room only
    // avoids early regrowth; a ninth camera reallocates the vector.
    static std::vector<Camera*> cameras = [] {
        std::vector<Camera*> v;
        v.reserve(8);
        return v;
    }();
    return cameras;
}
void Forget(Camera* c) {
    auto& v = Enabled();
    // Keeps the order of the remaining cameras, which main() depends on. A camera that is not
    // listed changes nothing, so the destructor may run this after OnDisable already has.
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

Camera::~Camera() {
    Forget(this);
}

void Camera::OnEnable() {
    auto& v = Enabled();
    // A second enable neither lists the camera twice nor moves it to the end.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}
void Camera::OnDisable() {
    Forget(this);
}

const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

Camera* Camera::main() {
    Scene* active = SceneManager::ActiveScene();
    if (!active) return nullptr;
    // With several matches the one enabled earliest wins. The list spans all scenes, hence the
    // comparison with the active one.
    for (Camera* c : Enabled())
        if (&c->gameObject().scene() == active && c->gameObject().CompareTag("MainCamera") &&
            c->isActiveAndEnabled())
            return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

float Camera::aspect() const {
    int w = pixelWidth(), h = pixelHeight();
    // A 1080 by 2340 target gives about 0.46. An empty target counts as square, which keeps the
    // divisions by the aspect finite.
    return w > 0 && h > 0 ? float(w) / float(h) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // The inverse of the camera's rigid placement (scale ignored): camera space looks along +z, y up.
    const Transform& t = transform();
    // The rotation is normalised so that the matrix is a pure rotation, whose transpose is its
    // inverse.
    glm::mat3 r = glm::mat3_cast(glm::normalize(t.rotation()));
    glm::mat3 rt = glm::transpose(r);
    glm::vec3 p = t.position();
    glm::mat4 v(rt);
    // The offset must be turned into camera space as well. An unrotated camera at (0, 0, -10) gets
    // +10 in z, so the world origin lies 10 units in front of it.
    v[3] = glm::vec4(-(rt * p), 1.0f);
    return v;
}

glm::mat4 Camera::ProjectionMatrix() const {
    float a = aspect();
    // LH_NO means left-handed with depth mapped to -1..1, matching the +z view direction and
    // OpenGL's default clip range.
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                               orthographicSize, nearClipPlane, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

// Both directions use the same closed form as the projection matrix, so they round-trip exactly and
// need no matrix inverse.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    glm::vec3 local = glm::inverse(glm::normalize(t.rotation())) * (world - t.position());
    float w = float(pixelWidth()), h = float(pixelHeight());
    float a = aspect();
    glm::vec2 ndc;
    if (orthographic) {
        ndc = glm::vec2(local.x / (orthographicSize * a), local.y / orthographicSize);
    } else {
        float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Keeps the division finite for points level with the eye. Points behind the camera keep
        // their negative z, which mirrors x and y, so callers need the sign of the returned z to
        // tell them apart.
        float z = std::fabs(local.z) > 1e-20f ? local.z : 1e-20f;
        ndc = glm::vec2(local.x / (z * tanHalf * a), local.y / (z * tanHalf));
    }
    // Maps -1..1 to 0..size, so 0 lands in the middle of the target. The third value is the
    // distance in world units, not clip depth, because ScreenToWorldPoint needs it to reverse the
    // conversion.
    return glm::vec3((ndc.x + 1.0f) * 0.5f * w, (ndc.y + 1.0f) * 0.5f * h, local.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Transform& t = transform();
    float w = float(pixelWidth()), h = float(pixelHeight());
    float a = aspect();
    // On a 1080 pixel wide target x = 540 gives 0 and x = 1080 gives 1. A target without size maps
    // to its centre.
    glm::vec2 ndc(w > 0 ? screen.x / w * 2.0f - 1.0f : 0.0f, h > 0 ? screen.y / h * 2.0f - 1.0f : 0.0f);
    glm::vec3 local;
    if (orthographic) {
        local = glm::vec3(ndc.x * orthographicSize * a, ndc.y * orthographicSize, screen.z);
    } else {
        float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Multiplying by the distance undoes the perspective divide. At 60 degrees the tangent is
        // about 0.577, so the top edge at distance 10 is 5.77 units above the axis. At distance 0
        // every pixel gives the eye itself.
        local = glm::vec3(ndc.x * tanHalf * a * screen.z, ndc.y * tanHalf * screen.z, screen.z);
    }
    return t.position() + glm::normalize(t.rotation()) * local;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    // Starts on the near plane, as the picture does; perspective rays fan out from the eye.
    glm::vec3 onNear = ScreenToWorldPoint(glm::vec3(screen.x, screen.y, nearClipPlane));
    if (orthographic) return Ray{onNear, transform().forward()};
    glm::vec3 dir = onNear - transform().position();
    float len = glm::length(dir);
    // Forward stands in when the near point coincides with the eye, where dividing by the length
    // would give NaN.
    return Ray{onNear, len > 0 ? dir / len : transform().forward()};
}

void Camera::Bind(FieldBinder& b) {
    b.Optional("fieldOfView", fieldOfView);
    b.Optional("nearClipPlane", nearClipPlane);
    b.Optional("farClipPlane", farClipPlane);
    b.Optional("orthographic", orthographic);
    b.Optional("orthographicSize", orthographicSize);
    b.Optional("clearFlags", clearFlags);
    b.Optional("backgroundColor", backgroundColor);
    b.Optional("cullingMask", cullingMask);
    b.Optional("depth", depth);
    // The checks are written as negated conditions so that NaN fails them too. They come after the
    // binding because the far plane is compared with the near plane finally in use.
    if (!(fieldOfView > 0 && fieldOfView < 180)) b.Fail("fieldOfView", "must be between 0 and 180 degrees");
    if (!(nearClipPlane > 0)) b.Fail("nearClipPlane", "must be positive");
    if (!(farClipPlane > nearClipPlane)) b.Fail("farClipPlane", "must be beyond the near plane");
    if (!(orthographicSize > 0)) b.Fail("orthographicSize", "must be positive");
}

}  // namespace Engine
