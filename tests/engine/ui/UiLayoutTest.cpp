/*
 * Checks how anchors, pivots, offsets and the canvas scale become rectangles in screen pixels, and
 * how the renderer groups graphics into batches. Open creates a headless runtime of a given size
 * with one canvas, Rect adds rectangles below it, and Layout steps a frame. The layout tests set
 * their fields first, step, and then compare. The scale test needs no runtime, since it calls a
 * static function.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRenderer.h"

using namespace Engine;

namespace {
// A test must call Open before anything else: until then all four pointers are null, and Rect and
// Layout use them unchecked.
struct UiLayout : ::testing::Test {
    std::unique_ptr<Runtime> runtime;
    HeadlessBackend* backend = nullptr;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;

    void Open(int w, int h, float match = 0.0f) {
        HeadlessBackend::Options o;
        o.width = w;
        o.height = h;
        auto b = std::make_unique<HeadlessBackend>(o);
        // Taken before the move, which leaves b null. The runtime owns the backend, so this
        // pointer is good only as long as the runtime lives.
        backend = b.get();
        runtime = std::make_unique<Runtime>(std::move(b));
        SceneManager::Register("UiLayout", [](Scene&) {});
        SceneManager::LoadScene("UiLayout");
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
        canvas = &scene->CreateObject("Canvas").AddComponent<Canvas>();
        canvas->matchWidthOrHeight = match;
        // One frame up front, so that a test can read the canvas's scale factor right after Open.
        runtime->Step(1.0f / 60);
    }
    RectTransform& Rect(const char* name, SceneObject* parent = nullptr) {
        auto& o = scene->CreateObject(name, parent ? parent : &canvas->gameObject());
        return o.AddComponent<RectTransform>();
    }
    void Layout() { runtime->Step(1.0f / 60); }
};

// x and y are the lower-left corner in pixels, with y growing upwards.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.position.x, x, 1e-3f);
    EXPECT_NEAR(r.position.y, y, 1e-3f);
    EXPECT_NEAR(r.size.x, w, 1e-3f);
    EXPECT_NEAR(r.size.y, h, 1e-3f);
}
}  // namespace

// The factor blends the logarithms of the two ratios. For 2160 x 1170 against 1080 x 2340 the
// ratios are 2 and 0.5, with base-2 logarithms 1 and -1; at match 0.5 these average to 0, giving a
// factor of 1, where a plain average would give 1.25. For 1080 x 1170 they are 0 and -1, so the
// factor is 2 to the power -0.5, or 0.7071.
TEST(UiCanvasScale, BlendsWidthAndHeightMatchLogarithmically) {
    struct Case {
        float sw, sh, match, expected;
    };
    const Case cases[] = {
        {1080, 2340, 0.0f, 1.0f},    {540, 1170, 0.0f, 0.5f},  {540, 1170, 1.0f, 0.5f},
        {2160, 1170, 0.0f, 2.0f},    {2160, 1170, 1.0f, 0.5f}, {2160, 1170, 0.5f, 1.0f},
        {1080, 1170, 0.5f, 0.7071f}, {1080, 2340, 3.0f, 1.0f},  // match is limited to 0..1
    };
    for (auto& c : cases)
        EXPECT_NEAR(Canvas::ComputeScaleFactor({c.sw, c.sh}, {1080, 2340}, c.match), c.expected, 1e-3f)
            << c.sw << "x" << c.sh << " match " << c.match;
    // A screen without width has no usable ratio, and the factor falls back to 1 instead of 0.
    EXPECT_EQ(Canvas::ComputeScaleFactor({0, 100}, {1080, 2340}, 0), 1.0f);
}

TEST_F(UiLayout, AnchorsPivotAndOffsetsPlaceRectanglesInScreenPixels) {
    Open(540, 1170);  // half the reference: one reference unit is half a pixel
    ASSERT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);

    auto& topRight = Rect("TopRight");
    topRight.anchorMin = topRight.anchorMax = {1, 1};
    topRight.pivot = {1, 1};
    topRight.sizeDelta = {200, 100};
    // With the pivot in the upper-right corner, this is the distance of that corner from the
    // screen's: 20 units left and 40 down, or 10 and 20 pixels at factor 0.5.
    topRight.anchoredPosition = {-20, -40};

    auto& stretched = Rect("Bar");
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {1, 0};
    stretched.pivot = {0.5f, 0};
    // Offsets are measured from the anchors. Both vertical anchors are 0, so the bar runs from 60
    // to 260 units above the bottom edge, while horizontally it keeps 40 units from either side.
    stretched.SetOffsetMin({40, 60});
    stretched.SetOffsetMax({-40, 260});

    auto& child = Rect("Child", &stretched.gameObject());
    child.Stretch();
    child.SetOffsetMin({10, 10});
    child.SetOffsetMax({-10, -10});

    auto& centred = Rect("Centre");
    centred.sizeDelta = {400, 400};
    Layout();

    ExpectRect(topRight.ScreenRect(), 540 - 10 - 100, 1170 - 20 - 50, 100, 50);
    ExpectRect(stretched.ScreenRect(), 20, 30, 500, 100);
    // sizeDelta is the size beyond the span of the anchors: 1000 units wide in a span of 1080
    // gives -80.
    EXPECT_NEAR(stretched.sizeDelta.x, -80, 1e-4f);
    // The inset of 10 units is 5 pixels on each side, so the bar's 500 x 100 at (20, 30) becomes
    // 490 x 90 at (25, 35).
    ExpectRect(child.ScreenRect(), 25, 35, 490, 90);
    ExpectRect(centred.ScreenRect(), 170, 485, 200, 200);

    // A press animation scales the Transform: the rectangle shrinks about its pivot, hit tests follow.
    centred.transform().SetLocalScale({0.5f, 0.5f, 1});
    Layout();
    ExpectRect(centred.ScreenRect(), 220, 535, 100, 100);
    EXPECT_TRUE(centred.ContainsScreenPoint({230, 545}));
    // This point lies in the unscaled rectangle, which began at (170, 485), but outside the
    // shrunken one, which begins at (220, 535).
    EXPECT_FALSE(centred.ContainsScreenPoint({180, 500}));

    // The screen turning changes the factor and every rectangle at the next layout.
    backend->SetScreenSize(1080, 2340);
    Layout();
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f);
    ExpectRect(topRight.ScreenRect(), 1080 - 20 - 200, 2340 - 40 - 100, 200, 100);
}

TEST_F(UiLayout, ScreenPositionRoundTripsThroughNestedParents) {
    Open(1080, 2340);
    auto& panel = Rect("Panel");
    panel.sizeDelta = {600, 600};
    panel.anchoredPosition = {100, -200};
    auto& icon = Rect("Icon", &panel.gameObject());
    icon.sizeDelta = {50, 50};
    Layout();
    icon.SetScreenPosition({300, 400});
    Layout();
    EXPECT_NEAR(icon.ScreenPosition().x, 300, 1e-3f);
    EXPECT_NEAR(icon.ScreenPosition().y, 400, 1e-3f);
    // The panel's centre is at x = 540 + 100 = 640, and the icon is anchored to it, so the screen
    // position 300 is stored as 300 - 640 = -340.
    EXPECT_NEAR(icon.anchoredPosition.x, 300 - 640, 1e-3f);
}

TEST_F(UiLayout, AspectRatioFitterDrivesOneSideFromTheOther) {
    Open(1080, 2340);
    auto& wide = Rect("Wide");
    wide.anchorMin = {0, 0.5f};
    wide.anchorMax = {1, 0.5f};
    // The anchors fix the width at 1080; the height of 10 is only a starting value that the fitter
    // replaces with 1080 / 1.77777, about 607.5.
    wide.sizeDelta = {0, 10};
    auto& fw = wide.gameObject().AddComponent<AspectRatioFitter>();
    fw.SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    fw.SetAspectRatio(1.77777f);

    auto& tall = Rect("Tall");
    tall.anchorMin = {0.5f, 0};
    tall.anchorMax = {0.5f, 1};
    tall.sizeDelta = {10, 0};
    auto& fh = tall.gameObject().AddComponent<AspectRatioFitter>();
    fh.SetAspectMode(AspectRatioFitter::AspectMode::HeightControlsWidth);
    fh.SetAspectRatio(0.4615f);

    auto& fit = Rect("Fit");
    auto& ff = fit.gameObject().AddComponent<AspectRatioFitter>();
    ff.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    ff.SetAspectRatio(1.0f);
    Layout();
    EXPECT_NEAR(wide.rect().size.y, 1080 / 1.77777f, 0.01f);
    EXPECT_NEAR(tall.rect().size.x, 2340 * 0.4615f, 0.01f);
    // The largest square that fits into 1080 x 2340 has a side of 1080; centring it leaves 630
    // pixels below and above.
    ExpectRect(fit.ScreenRect(), 0, (2340 - 1080) / 2.0f, 1080, 1080);
}

// Batching may only pull a graphic back into an earlier batch of its texture when nothing drawn in
// between overlaps it; otherwise the picture would change.
TEST_F(UiLayout, BatchesMergeOnlyPastNonOverlappingGraphics) {
    Open(1080, 2340);
    auto texture = [](const char* name) {
        // Every call makes a texture of its own, and it is the texture that decides which graphics
        // can share a batch; the single white pixel does not matter.
        return std::make_shared<Sprite>(
            std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, name),
            glm::vec4(0, 0, 1, 1), name);
    };
    auto red = texture("red"), blue = texture("blue");
    auto image = [&](const char* name, std::shared_ptr<Sprite> s, glm::vec2 pos) -> Image& {
        auto& img = scene->CreateObject(name, &canvas->gameObject()).AddComponent<Image>();
        img.SetSprite(std::move(s));
        img.rectTransform().anchoredPosition = pos;
        return img;
    };
    UiRenderer* ui = UiRenderer::Current();
    ASSERT_NE(ui, nullptr);
    auto& a = image("A", red, {0, 0});
    image("B", blue, {300, 0});
    image("C", red, {600, 0});  // overlaps neither: joins A's batch
    // Collect is called directly, so the counts can be read without drawing a frame.
    ui->Collect(*scene);
    EXPECT_EQ(ui->batchCount(), 2u);
    auto& d = image("D", red, {350, 0});  // overlaps B, which must stay below it
    ui->Collect(*scene);
    // D cannot join the earlier red batch, since it would then be drawn before B, so it opens a
    // third one.
    EXPECT_EQ(ui->batchCount(), 3u);
    d.gameObject().SetActive(false);
    ui->Collect(*scene);
    EXPECT_EQ(ui->batchCount(), 2u);
    // Three visible images with 6 vertices each; the inactive D adds none.
    EXPECT_EQ(ui->vertexCount(), 18u);

    // Moving the pivot moves the mesh's corners (the mesh is pivot-relative), so it must be rebuilt.
    a.rectTransform().pivot = {0, 0};
    Layout();
    // With the pivot in the lower-left corner, that corner becomes the mesh's origin.
    EXPECT_EQ(a.Mesh().vertices[0].position, glm::vec2(0, 0));
}
