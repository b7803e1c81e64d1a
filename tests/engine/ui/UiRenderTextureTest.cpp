/*
 * Shows a sphere on screen by way of a render texture and checks the colours along its edge. One
 * camera draws the sphere into the texture, a second clears the screen to white, and a stretched
 * raw image on a canvas lays the texture over it. After one warm-up step the next frame is
 * captured, and its red and green channels tell sphere, edge and background apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRenderer.h"

using namespace Engine;

// A red good drawn into a render texture over a transparent clear and shown, magnified, over a white
// screen: every edge pixel lies between red and white, so red stays full. Blending the texture as
// straight alpha multiplies the edge colour by coverage twice and leaves a dark fringe around the good.
TEST(UiRender, RenderTextureShowsWithoutDarkFringe) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(SdlBackend::Options{240, 240, "ui-render-texture", true});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL context: " << e.what();
    }
    RenderTexture target(48, 48);  // outlives the scene that points at it
    Runtime runtime(std::move(backend));
    SceneManager::Register("UiRenderTextureFringe", [&](Scene& s) {
        auto& screenCam = s.CreateObject("Main Camera");
        screenCam.transform().SetLocalPosition({0, 0, -3});
        auto& screen = screenCam.AddComponent<Camera>();
        screen.backgroundColor = Color::White();
        screen.cullingMask = 1u << 0;
        auto& rtCamObj = s.CreateObject("Good Camera");
        rtCamObj.transform().SetLocalPosition({0, 0, -3});
        auto& rtCam = rtCamObj.AddComponent<Camera>();
        rtCam.backgroundColor = Color::Clear();
        rtCam.targetTexture = &target;
        // The sphere sits on layer 5 and matches this mask but not the main camera's bit 0, so it
        // reaches the screen only through the texture.
        rtCam.cullingMask = 1u << 5;
        rtCam.depth = -1;
        auto& good = s.CreateObject("Good");
        good.SetLayer(5);
        auto& r = good.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Sphere(0.8f, Color::FromBytes(255, 0, 0)));
        auto mat = std::make_shared<Material>("Red");
        // Unlit, because shading would lower the red channel and look just like a fringe.
        mat->shader = MaterialShader::Unlit;
        r.SetSharedMaterial(mat);

        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& view = s.CreateObject("View", &canvas);
        auto& raw = view.AddComponent<RawImage>();
        raw.rectTransform().Stretch();
        raw.SetRenderTexture(&target);
    });
    SceneManager::LoadScene("UiRenderTextureFringe");
    SceneManager::ApplyPendingLoad();
    runtime.Step(1.0f / 60);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    UiRenderer::Current()->CaptureNextFrame(&px, &w, &h);
    runtime.Step(1.0f / 60);
    // 240 * 240 * 4 = 230400 bytes; a capture that did not happen stops here instead of passing
    // through an empty loop.
    ASSERT_EQ(px.size(), size_t(240) * 240 * 4);

    int darkest = 255;
    size_t red = 0, edge = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        // Red is 255 in both the sphere and the background. At half coverage the texture holds
        // about 128 red: adding half of the white gives 255 again, while multiplying by coverage a
        // second time gives about 191.
        darkest = std::min(darkest, int(px[i]));
        // Green separates the regions: below 20 is the sphere, 20 to 234 the soft edge, and from
        // 235 up the white screen.
        red += px[i + 1] < 20;
        edge += px[i + 1] >= 20 && px[i + 1] < 235;
    }
    // More than 5760 of the 57600 pixels must be red, or the edge check would say nothing.
    EXPECT_GT(red, px.size() / 4 / 10) << "the good is not in the picture";
    EXPECT_GT(edge, 0u) << "no soft edge to look at";
    EXPECT_GE(darkest, 250) << "dark fringe around the good";
}
