/*
 * Checks the camera's conversions between world, screen pixels and rays, and how Camera::main
 * picks a camera. The fixture runs a headless runtime with an empty scene, and each test adds its
 * own cameras to it. Expected pixels are worked out by hand in one test and from the projection
 * and view matrices in another, so the conversion methods and the matrices cannot drift apart
 * unnoticed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneManager.h"

using namespace Engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// The runtime is a member, so each test gets a new one, and it exists before SetUp asks
// SceneManager for a scene.
struct CameraFixture : ::testing::Test {
    Runtime runtime{std::make_unique<HeadlessBackend>()};  // 1080 x 2340 screen
    Scene* scene = nullptr;
    void SetUp() override {
        SceneManager::Register("CameraTest", [](Scene&) {});
        SceneManager::LoadScene("CameraTest");
        // LoadScene leaves the load pending; applying it here makes ActiveScene return the new
        // scene without running a frame.
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
    }
    // The default tag is the one Camera::main looks for; pass another to make a camera it must
    // skip.
    Camera& MakeCamera(const char* name = "Camera", const char* tag = "MainCamera") {
        auto& o = scene->CreateObject(name);
        o.SetTag(tag);
        return o.AddComponent<Camera>();
    }
};
}  // namespace

TEST_F(CameraFixture, KnownScreenPointsOfPerspectiveAndOrthographicCameras) {
    Camera& cam = MakeCamera();
    // Half of a 60 degree vertical field of view. At depth 10 the top edge is 10 * 0.577 = 5.77
    // up, and the right edge is that times the aspect of 0.4615, about 2.66.
    const float t30 = std::tan(glm::radians(30.0f));
    const float aspect = 1080.0f / 2340.0f;
    ASSERT_FLOAT_EQ(cam.aspect(), aspect);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {540, 1170, 10}, 1e-3f, "centre");
    ExpectNear(cam.WorldToScreenPoint({t30 * aspect * 10, t30 * 10, 10}), {1080, 2340, 10}, 1e-2f,
               "top right");
    ExpectNear(cam.WorldToScreenPoint({-t30 * aspect * 5, -t30 * 5, 5}), {0, 0, 5}, 1e-2f, "bottom left");

    // Turned to look along +x: +z (left of the view) lands on the left edge side.
    cam.transform().SetPosition({1, 2, 3});
    cam.transform().SetLocalEulerAngles({0, 90, 0});
    // The camera stands at x = 1, so x = 11 is 10 units ahead and lands mid-screen.
    ExpectNear(cam.WorldToScreenPoint({11, 2, 3}), {540, 1170, 10}, 1e-3f, "turned centre");
    EXPECT_LT(cam.WorldToScreenPoint({11, 2, 4}).x, 540.0f);

    cam.orthographic = true;
    cam.orthographicSize = 4;
    cam.transform().SetLocalEulerAngles({0, 0, 0});
    // The orthographic size is half the view's height: 4 units above the camera's y of 2 is the
    // top edge at any depth. The z of 6 is 9 minus the camera's 3.
    ExpectNear(cam.WorldToScreenPoint({1 + 4 * aspect, 2 + 4, 9}), {1080, 2340, 6}, 1e-2f, "ortho corner");
}

TEST_F(CameraFixture, ScreenAndWorldRoundTripAndAgreeWithTheMatrices) {
    Camera& cam = MakeCamera();
    cam.transform().SetPosition({0.5f, 3, -12});
    cam.transform().SetLocalEulerAngles({15, -20, 5});
    const glm::vec3 points[] = {{0, 0, 0}, {2, -1, 4}, {-3, 5, 10}, {0.5f, 3.2f, -8}};
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        // Taken again after each switch of projection, since the orthographic flag changes the
        // projection matrix.
        glm::mat4 viewProj = cam.ProjectionMatrix() * cam.ViewMatrix();
        for (const glm::vec3& p : points) {
            glm::vec3 s = cam.WorldToScreenPoint(p);
            ExpectNear(cam.ScreenToWorldPoint(s), p, 1e-3f, ortho ? "ortho round trip" : "round trip");
            // The renderer draws with the matrices; a point must land on the same pixel.
            glm::vec4 clip = viewProj * glm::vec4(p, 1);
            // The division by w gives the perspective; x and y then run from -1 to 1, so 0 maps to
            // pixel 540 across and 1170 up.
            glm::vec2 ndc = glm::vec2(clip) / clip.w;
            EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, s.x, 0.05f);
            EXPECT_NEAR((ndc.y + 1) * 0.5f * 2340, s.y, 0.05f);
            // z is the depth along the view direction.
            EXPECT_NEAR(s.z, glm::dot(p - cam.transform().position(), cam.transform().forward()), 1e-3f);
            glm::vec4 viewSpace = cam.ViewMatrix() * glm::vec4(p, 1);
            // View space looks along +z, so its z equals the depth without a change of sign.
            EXPECT_NEAR(viewSpace.z, s.z, 1e-3f);

            Ray r = cam.ScreenPointToRay(s);
            EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
            // The ray starts on the near plane, not at the camera, so its origin has a depth of
            // nearClipPlane.
            EXPECT_NEAR(glm::dot(r.origin - cam.transform().position(), cam.transform().forward()),
                        cam.nearClipPlane, 1e-4f);
            // The point lies on the ray.
            float along = glm::dot(p - r.origin, r.direction);
            ExpectNear(r.GetPoint(along), p, 2e-3f, "on ray");
        }
    }
}

TEST_F(CameraFixture, AspectFollowsTheTargetAndTheScreen) {
    Camera& cam = MakeCamera();
    static_cast<HeadlessBackend&>(runtime.backend()).SetScreenSize(800, 400);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 3}), {400, 200, 3}, 1e-3f);
    RenderTexture rt(300, 600);
    // From here the 300 x 600 texture decides size and aspect, and the 800 x 400 screen no longer
    // counts.
    cam.targetTexture = &rt;
    EXPECT_EQ(cam.pixelWidth(), 300);
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 3}), {150, 300, 3}, 1e-3f);
    // The texture dies with this test body while the camera lives until the fixture goes, so the
    // pointer is cleared first.
    cam.targetTexture = nullptr;
}

TEST_F(CameraFixture, MainIsTheFirstEnabledTaggedCameraOfTheActiveScene) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera("Ui", "Untagged");
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // An inactive object hides its camera from main just as a disabled component does.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().Destroy();
    // Checked before the step: a destroyed camera stops being main at once, without waiting for
    // the end of a frame.
    EXPECT_EQ(Camera::main(), nullptr);
    runtime.Step(1.0f / 60);
    (void)untagged;
    // Only the untagged camera is left: the first is destroyed and the second's object is
    // inactive. The tag matters to main but not to this list.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}
