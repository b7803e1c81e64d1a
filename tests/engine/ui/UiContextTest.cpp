/*
 * Draws one small scene in two SDL windows, opened one after the other in the same process, and
 * compares the two frames pixel by pixel. Each call of DrawInFreshWindow has its own backend and
 * runtime, which end when it returns, so the windows never exist together. An empty result means
 * that no window could be opened, and the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace Engine;

namespace {
// One icon and one text with Latin and Chinese characters, so the picture depends on a sprite
// texture as well as on glyphs.
void BuildLabels(Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& icon = scene.CreateObject("Icon", &canvas);
    auto& img = icon.AddComponent<Image>();
    img.SetSprite(Sprite::Load("Icons/LockIcon"));
    auto& irt = img.rectTransform();
    irt.anchorMin = irt.anchorMax = {0.5f, 0.25f};
    irt.sizeDelta = {300, 300};
    auto& label = scene.CreateObject("Label", &canvas);
    auto& t = label.AddComponent<Text>();
    t.rectTransform().Stretch();
    t.SetText("Stars 三颗星 123");
    t.SetFontSize(90);
    t.SetColor(Color::FromBytes(0x20, 0x60, 0xC0));
}

// Opens a window, draws the labels scene twice and returns the second frame (RGBA, top row first).
std::vector<uint8_t> DrawInFreshWindow() {
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(SdlBackend::Options{270, 585, "ui-context", true});
    } catch (const std::exception&) {
        return {};
    }
    Runtime runtime(std::move(backend));
    SceneManager::LoadScene("UiContextLabels");
    SceneManager::ApplyPendingLoad();
    runtime.Step(1.0f / 60);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    // The request keeps the three pointers and the next Step fills them, so the variables must
    // live past that call.
    UiRenderer::Current()->CaptureNextFrame(&pixels, &w, &h);
    runtime.Step(1.0f / 60);
    return pixels;
}
}  // namespace

// Glyph pages, sprite textures and the renderer's own buffers outlive a runtime; the second window
// must not draw with names from the first one's closed context.
TEST(UiRender, SecondWindowInOneProcessDrawsTheSamePicture) {
    // Set before the first backend is created, because SDL reads its driver choice when it
    // initialises.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SceneManager::Register("UiContextLabels", BuildLabels);
    const std::vector<uint8_t> first = DrawInFreshWindow();
    if (first.empty()) GTEST_SKIP() << "no GL context";
    const std::vector<uint8_t> second = DrawInFreshWindow();
    ASSERT_EQ(second.size(), first.size());
    size_t differing = 0, inked = 0;
    for (size_t i = 0; i < first.size(); i += 4) {
        int d = 0;
        // The largest difference among red, green and blue; alpha is left out.
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(first[i + c]) - int(second[i + c])));
        differing += d > 2;
        inked += first[i] != 0 || first[i + 1] != 0 || first[i + 2] != 0;
    }
    // At least one pixel in fifty must be non-black, about 3159 of 270 x 585, so two equally blank
    // frames cannot pass.
    EXPECT_GT(inked, first.size() / 4 / 50) << "the first window drew nothing";
    EXPECT_EQ(differing, 0u);
}
