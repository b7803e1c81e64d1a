// Frame cost of a game-like canvas of 40 widgets (sliced panels and buttons, labels with rich text and
// inline sprites, filled bars), laid out and drawn offscreen, with heap allocations counted per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

#include "support/AllocationCounter.h"

using namespace Engine;

namespace {
// Tries the SDL backend first when drawing is wanted. If its constructor throws, as on a machine
// with no usable GL, the exception is swallowed and the headless backend is returned, so the
// benchmark still runs.
std::unique_ptr<Backend> MakeBackend(bool draw) {
    if (draw) {
        // The last argument, 0, keeps a value the caller has already set, so a run can pick
        // another video or GL driver from the shell.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("GALLIUM_DRIVER", "llvmpipe", 0);
        try {
            return std::make_unique<SdlBackend>(SdlBackend::Options{540, 1170, "UiBench", true});
        } catch (const std::exception&) {
        }
    }
    return std::make_unique<HeadlessBackend>();
}

// Builds the scene that all three benchmarks load, so their numbers describe the same widgets. It
// works through three local helpers: place sets a rect, image makes a sliced picture, and label
// makes text that fills its parent.
void Build(Scene& scene) {
    auto& canvasObj = scene.CreateObject("Canvas");
    canvasObj.AddComponent<Canvas>();
    auto place = [](Graphic& g, glm::vec2 pos, glm::vec2 size) {
        auto& rt = g.rectTransform();
        // Both anchors share one point of the parent, so the positions below are plain offsets
        // from it and sizeDelta is the whole size.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
    };
    auto image = [&](SceneObject* parent, const char* sprite, glm::vec2 pos, glm::vec2 size) -> Image& {
        auto& img = scene.CreateObject("Image", parent).AddComponent<Image>();
        img.SetSprite(Sprite::Load(sprite));
        img.SetType(Image::Type::Sliced);
        place(img, pos, size);
        return img;
    };
    auto label = [&](SceneObject* parent, const std::string& text) {
        auto& t = scene.CreateObject("Label", parent).AddComponent<Text>();
        t.rectTransform().Stretch();
        t.SetText(text);
        t.SetFontSize(44);
        t.SetShadow({0, 0, 0, 0.3f}, {0, -3});
    };
    int widgets = 0;
    image(&canvasObj, "UI/Panel", {540, 1170}, {1000, 2200}), ++widgets;
    for (int i = 0; i < 12; ++i) {  // 12 buttons with labels: 24 widgets
        // The remainder picks the column and the quotient the row: i = 5 gives x = 300 + 480 = 780
        // and y = 300 + 160 * 2 = 620.
        auto& b = image(&canvasObj, i % 2 ? "UI/ButtonGreen" : "UI/ButtonOrange",
                        {300 + 480 * (i % 2), 300 + 160 * (i / 2)}, {420, 140});
        b.gameObject().AddComponent<Button>();
        label(&b.gameObject(), "Play 开始 <sprite=\"StarIcon\" index=0> " + std::to_string(i));
        widgets += 2;
    }
    for (int i = 0; i < 5; ++i) {  // 5 progress bars with a filled image: 10 widgets
        auto& frame = image(&canvasObj, "UI/ProgressFrame", {540, 1400 + 110 * i}, {760, 90});
        // The fill is a child of its frame, so its position is counted inside it: {380, 45} is
        // half of the frame's 760 by 90.
        auto& fill = image(&frame.gameObject(), "UI/ProgressFill", {380, 45}, {740, 70});
        // Replaces the Sliced type that the image helper has just set; the five bars then stand at
        // 0.2, 0.4, 0.6, 0.8 and 1.0.
        fill.SetType(Image::Type::Filled);
        fill.SetFillAmount(0.2f * float(i + 1));
        widgets += 2;
    }
    for (int i = 0; i < 5; ++i) {  // 5 rich-text lines
        // A fully clear image serves only as the rect that the label stretches over, so area and
        // label count as one widget.
        auto& area = scene.CreateObject("Area", &canvasObj).AddComponent<Image>();
        area.SetColor(Color::Clear());
        place(area, {540, 2000 + 60 * i}, {900, 60});
        label(&area.gameObject(),
              "<color=#E8483BFF>限时</color> Bonus <sprite=\"TimerIcon\" index=0> 01:3" + std::to_string(i));
        ++widgets;
    }
    // 1 panel + 24 for buttons + 10 for bars + 5 lines = 40. Unlike assert, this check also holds
    // in release builds, so the benchmark names stay true when the scene is edited.
    if (widgets != 40) std::abort();
}

// Shared body of the drawn and headless runs. The scene is loaded and stepped before the counter
// is read, so building widgets and first-use allocations stay out of the result.
void Run(benchmark::State& state, bool draw) {
    Runtime runtime(MakeBackend(draw));
    SceneManager::Register("UiBench", Build);
    SceneManager::LoadScene("UiBench");
    SceneManager::ApplyPendingLoad();
    for (int i = 0; i < 10; ++i) runtime.Step(1.0f / 60);  // warm-up: glyphs, meshes, GL buffers
    const long before = BenchSupport::Allocations();
    long frames = 0;
    for (auto _ : state) {
        runtime.Step(1.0f / 60);
        ++frames;
    }
    // Dividing as doubles keeps rare allocations visible: 5 in 1000 frames shows as 0.005, not 0.
    state.counters["allocs_per_frame"] = double(BenchSupport::Allocations() - before) / double(frames);
    // Without a current renderer these two counters are simply left out of the report.
    if (auto* ui = UiRenderer::Current()) {
        state.counters["draw_calls"] = ui->drawCalls();
        state.counters["vertices"] = double(ui->vertexCount());
    }
    // Shows 0 when the drawn benchmark fell back to the headless backend, so its time isn't
    // mistaken for a drawing time.
    state.counters["drawn"] = runtime.backend().IsHeadless() ? 0 : 1;
}

// Layout, batching and GL drawing (llvmpipe when there is no GPU).
void BM_Canvas40WidgetsDrawn(benchmark::State& state) {
    Run(state, true);
}
// Layout and hit-test preparation only, as the headless backend runs it.
void BM_Canvas40WidgetsHeadless(benchmark::State& state) {
    Run(state, false);
}
// Collecting the frame's batches without GL: the CPU side of drawing.
void BM_Canvas40WidgetsCollect(benchmark::State& state) {
    // Calls Collect directly instead of stepping the runtime, so the rest of the frame is not in
    // the time.
    Runtime runtime(std::make_unique<HeadlessBackend>());
    SceneManager::Register("UiBench", Build);
    SceneManager::LoadScene("UiBench");
    SceneManager::ApplyPendingLoad();
    UiRenderer* ui = UiRenderer::Current();
    Scene& scene = *SceneManager::ActiveScene();
    // Three unmeasured passes let the renderer's buffers reach their size before allocations are
    // counted.
    for (int i = 0; i < 3; ++i) ui->Collect(scene);
    const long before = BenchSupport::Allocations();
    long frames = 0;
    for (auto _ : state) {
        ui->Collect(scene);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(BenchSupport::Allocations() - before) / double(frames);
    state.counters["batches"] = double(ui->batchCount());
}
}  // namespace

BENCHMARK(BM_Canvas40WidgetsDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Canvas40WidgetsHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Canvas40WidgetsCollect)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
