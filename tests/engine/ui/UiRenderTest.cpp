/*
 * Draws one scene of interface widgets through a GL backend and compares the picture with a stored
 * PNG. The scene builder creates the objects through a small helper, the test steps the runtime,
 * asks the renderer to capture the next frame, and steps again to receive the pixels. The two
 * pictures are then reduced to a few difference figures held against fixed limits. The backend has
 * to exist before the runtime, and the capture has to be requested before the step that fills it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PngFile.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"

using namespace Engine;

namespace {
// Built from the compiled-in path of this source, so the source tree must be present at run time
// and a new reference lands beside the tests.
const std::string kReferenceDir = (std::filesystem::path(__FILE__).parent_path() / "reference").string();

struct Ui {
    Scene& scene;
    SceneObject* root;
    // Both anchors take the same point, so sizeDelta is the widget's own size and not a margin
    // against a stretched parent.
    RectTransform& Place(SceneObject& o, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) rt = &o.AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return *rt;
    }
    Image& Img(const std::string& name, SceneObject* parent, const char* sprite, glm::vec2 anchor,
               glm::vec2 pos, glm::vec2 size, Color color = Color::White()) {
        // A null parent means the canvas itself.
        auto& o = scene.CreateObject(name, parent ? parent : root);
        auto& img = o.AddComponent<Image>();
        if (sprite) {
            img.SetSprite(Sprite::Load(sprite));
            // Records the failure without leaving, so the rest of the canvas is still built; the
            // next line has to check for null again because of that.
            if (!img.sprite()) ADD_FAILURE() << "missing sprite " << sprite;
            // A sprite with a border is drawn sliced. Callers that want a filled image set the
            // type after this call, which replaces the choice made here.
            if (img.sprite() && img.sprite()->border() != glm::vec4(0)) img.SetType(Image::Type::Sliced);
        }
        img.SetColor(color);
        Place(o, anchor, pos, size);
        return img;
    }
    // The text stretches over its parent, so the parent's size is the text box. Unlike Img, the
    // parent is passed on as it is, with no fallback to the root.
    Text& Label(const std::string& name, SceneObject* parent, const std::string& text, int size,
                Color color) {
        auto& o = scene.CreateObject(name, parent);
        auto& t = o.AddComponent<Text>();
        t.rectTransform().Stretch();
        t.SetText(text);
        t.SetFontSize(size);
        t.SetColor(color);
        return t;
    }
};

void BuildCanvas(Scene& scene) {
    auto& canvasObj = scene.CreateObject("Canvas");
    canvasObj.AddComponent<Canvas>();
    Ui ui{scene, &canvasObj};
    const glm::vec2 mid(0.5f, 0.5f);
    // 1080 x 2340 is exactly twice the 540 x 1170 window the test opens, so the proportions match.
    ui.Img("Background", nullptr, nullptr, mid, {0, 0}, {1080, 2340}, Color::FromBytes(0xFB, 0xEF, 0xDC));
    auto& bar = ui.Img("TopBar", nullptr, "UI/TopBar", {0.5f, 1}, {0, -110}, {1080, 220});
    auto& coins =
        ui.Label("Coins", &bar.gameObject(), "<sprite=\"CashIcon\" index=0> 1250", 56, Color::White());
    coins.SetShadow({0, 0, 0, 0.35f}, {0, -4});

    auto& panel = ui.Img("Panel", nullptr, "UI/Panel", mid, {0, 60}, {920, 1500});
    SceneObject* p = &panel.gameObject();
    // A fully transparent image that only gives the title a box to stretch over.
    auto& titleObj = ui.Img("TitleArea", p, nullptr, {0.5f, 1}, {0, -150}, {820, 160}, Color::Clear());
    auto& title = ui.Label("Title", &titleObj.gameObject(), "Level 12 · 第十二关", 84,
                           Color::FromBytes(0x5A, 0x3A, 0x1E));
    title.SetShadow({1, 1, 1, 0.8f}, {0, -4});

    auto& frame = ui.Img("ProgressFrame", p, "UI/ProgressFrame", {0.5f, 1}, {0, -330}, {760, 110});
    auto& fill = ui.Img("ProgressFill", &frame.gameObject(), "UI/ProgressFill", mid, {0, 0}, {740, 90});
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    // Half of the 740 wide bar, in step with the "50%" label.
    fill.SetFillAmount(0.5f);
    ui.Label("Progress", &frame.gameObject(), "50%", 50, Color::White()).SetOutline({0.2f, 0.3f, 0.1f, 1}, 3);

    auto& rich = ui.Img("RichArea", p, nullptr, {0.5f, 1}, {0, -620}, {800, 340}, Color::Clear());
    auto& body = ui.Label("Rich", &rich.gameObject(),
                          "Collect <sprite=\"StarIcon\" index=0> 3 stars!\n收集三颗星 "
                          "<color=#E8483BFF>限时奖励</color>\n<color=#2E9B4AFF>Bonus</color> "
                          "<sprite=\"TimerIcon\" index=0> 01:30",
                          60, Color::FromBytes(0x4A, 0x34, 0x22));
    body.SetLineSpacing(1.15f);

    // The same icon is placed twice on one spot: a faint whole one, and a radially filled half
    // one, so the cut edge of the fill shows in the picture.
    auto& timer = ui.Img("Timer", p, "Icons/TimerIcon", {0.5f, 0}, {-250, 560}, {180, 180});
    timer.SetColor({1, 1, 1, 0.25f});
    auto& timerFill = ui.Img("TimerFill", p, "Icons/TimerIcon", {0.5f, 0}, {-250, 560}, {180, 180});
    timerFill.SetType(Image::Type::Filled);
    timerFill.SetFillMethod(Image::FillMethod::Radial360);
    timerFill.SetFillOrigin(2);
    timerFill.SetFillAmount(0.5f);

    auto& toggleOn = ui.Img("Music", p, "UI/ToggleOn", {0.5f, 0}, {0, 560}, {208, 112});
    toggleOn.gameObject().AddComponent<Toggle>();
    ui.Img("Lock", p, "Icons/LockIcon", {0.5f, 0}, {250, 560}, {150, 150});

    auto button = [&](const char* name, const char* sprite, glm::vec2 pos, const char* label, bool on) {
        auto& img = ui.Img(name, p, sprite, {0.5f, 0}, pos, {600, 170});
        auto& b = img.gameObject().AddComponent<Button>();
        auto& t = ui.Label(std::string(name) + "Label", &img.gameObject(), label, 64, Color::White());
        t.SetShadow({0, 0, 0, 0.3f}, {0, -5});
        b.SetInteractable(on);
    };
    button("Play", "UI/ButtonGreen", {0, 360}, "Play 开始", true);
    button("Shop", "UI/ButtonOrange", {-155, 170}, "Shop", true);
    button("Locked", "UI/ButtonGrey", {155, 170}, "锁定", false);
    // Both start at the 600 wide default. At 290 wide around -155 and 155 they cover -300 to -10
    // and 10 to 300, which leaves a gap of 20 and lines up with the Play button. The paths must
    // follow the names given above, as the result is used unchecked.
    scene.Find("Canvas/Panel/Shop")->GetComponent<RectTransform>()->sizeDelta = {290, 150};
    scene.Find("Canvas/Panel/Locked")->GetComponent<RectTransform>()->sizeDelta = {290, 150};
}

// Mean and worst per-channel difference, and the share of pixels differing by more than `loose`.
struct Diff {
    // The mean is in colour levels from 0 to 255, farShare is a fraction from 0 to 1.
    double mean = 0, farShare = 0;
    int worst = 0;
};
// Both buffers hold four bytes a pixel, must be equally long and must not be empty; the caller
// checks the dimensions first. Alpha is left out. For a single pixel that differs by 30 in red
// only, with loose at 24, the mean is 10, worst is 30 and farShare is 1.
Diff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int loose) {
    Diff d;
    size_t far = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int px = 0;
        for (int c = 0; c < 3; ++c) {
            int v = std::abs(int(a[i + c]) - int(b[i + c]));
            d.mean += v;
            px = std::max(px, v);
        }
        d.worst = std::max(d.worst, px);
        // Strictly more than the limit: a difference of exactly 24 is not counted when loose is
        // 24.
        far += px > loose;
    }
    d.mean /= double(a.size() / 4 * 3);
    d.farShare = double(far) / double(a.size() / 4);
    return d;
}
}  // namespace

TEST(UiRender, CanvasWithButtonsFilledImagesAndRichTextMatchesTheReference) {
    // Set before the backend starts, since the drivers are chosen then. Software rendering keeps
    // the picture from depending on the machine's graphics card.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(SdlBackend::Options{540, 1170, "ui-render", true});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL context: " << e.what();
    }
    Runtime runtime(std::move(backend));
    SceneManager::Register("UiRender", BuildCanvas);
    SceneManager::LoadScene("UiRender");
    SceneManager::ApplyPendingLoad();
    runtime.Step(1.0f / 60);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_NE(UiRenderer::Current(), nullptr);
    // The buffers are filled during the following step, so they must stay alive until it returns.
    UiRenderer::Current()->CaptureNextFrame(&pixels, &w, &h);
    runtime.Step(1.0f / 60);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 1170);
    // Written before any comparison, so a failing run leaves its picture behind.
    ASSERT_TRUE(PngFile::Write("ui_canvas_actual.png", w, h, pixels));

    const std::string reference = kReferenceDir + "/UiCanvas.png";
    // An explicit update rewrites the reference and passes. A missing reference is written too,
    // but the test fails, so that a picture nobody has looked at does not count as a match.
    if (std::getenv("SHELFMATCH_UPDATE_REFERENCES") || !std::filesystem::exists(reference)) {
        ASSERT_TRUE(PngFile::Write(reference, w, h, pixels));
        if (!std::getenv("SHELFMATCH_UPDATE_REFERENCES")) FAIL() << "wrote a new reference " << reference;
        return;
    }
    auto ref = Texture::Load(reference);
    ASSERT_TRUE(ref) << reference;
    ASSERT_EQ(ref->width(), w);
    ASSERT_EQ(ref->height(), h);
    // The window has 631800 pixels, so fewer than 3159 of them may differ by more than 24 levels
    // in some channel.
    Diff d = Compare(pixels, ref->pixels(), 24);
    EXPECT_LT(d.mean, 1.0) << "see ui_canvas_actual.png";
    EXPECT_LT(d.farShare, 0.005) << "see ui_canvas_actual.png (worst " << d.worst << ")";
    // Batching works: the whole screen takes a handful of draw calls, not one per widget.
    EXPECT_LT(UiRenderer::Current()->drawCalls(), 40);
}
