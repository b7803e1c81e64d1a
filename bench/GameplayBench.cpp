// Costs of the puzzle itself: generating a level of 300 goods on a 12-shelf wall, and one frame of a
// 99-good level while a good is dragged (which must allocate nothing). The "allocs" counters count
// global operator new calls per iteration.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "core/GameStartBehaviour.h"
#include "core/GameStateManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "flow/GamePlayState.h"
#include "game/Config/GameConfig.h"
#include "game/Domain/GameModel.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ResourcesManager.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/Modules/GoodsModule.h"

#include "support/AllocationCounter.h"
#include "support/PlayedLevel.h"

namespace {

using BenchSupport::PlayedLevel;
using BenchSupport::ReportAllocations;

constexpr float kFrame = 1.0f / 60;

void BM_Generate300GoodsOnTwelveShelves(benchmark::State& state) {
    PlayedLevel game(1, 18);
    auto& root = game.Root();
    auto wall = Engine::Resources::Load<Engine::Template>("Prefabs/Levels/Level12");
    if (!wall) {
        state.SkipWithError("no 12-shelf wall at Prefabs/Levels/Level12");
        return;
    }
    Game::Config::GameConfig& config = *Game::Config::GameConfig::Load();  // the cached object the game reads
    config.LevelsConfig->Infos[2].NominalGoodsCount = 297;                 // 300 goods
    Game::Managers::GameManager manager(config);
    auto& resources = *root.Get<Game::Managers::ResourcesManager>();
    Engine::Scene& scene = *Engine::SceneManager::ActiveScene();
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        Engine::SceneObject* level = Engine::Instantiate(*wall);
        level->GetComponent<Game::Level::LevelView>()->GenerateGoods(config, 2, resources, manager);
        state.PauseTiming();
        scene.DestroyImmediate(*level);
        state.ResumeTiming();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Generate300GoodsOnTwelveShelves)->Unit(benchmark::kMillisecond);

void BM_FrameDraggingAGoodIn99GoodLevel(benchmark::State& state) {
    PlayedLevel game(1, 98);
    auto& root = game.Root();
    auto* level = root.Get<Game::Level::LevelView>();
    auto* camera = root.Get<Game::UI::GameView>()->Camera;
    Game::Level::GoodSlotView* from = nullptr;
    for (auto* shelf : level->Shelves())
        for (auto& [slot, good] : shelf->FrontGoodsMap)
            if (good && !from) from = slot;
    const glm::vec3 p = camera->WorldToScreenPoint(from->ColliderCenter());
    const glm::vec2 start(p.x, p.y);
    game.Backend().Press(start);
    game.runtime->Step(kFrame);
    auto* play =
        dynamic_cast<Game::States::GamePlayState*>(root.Get<Game::Core::GameStateManager>()->Current());
    Game::Modules::GoodsModule* module = nullptr;
    for (auto& m : play->LevelModules())
        if (auto* goods = dynamic_cast<Game::Modules::GoodsModule*>(m.get())) module = goods;
    if (!module || !module->IsMoving()) {
        state.SkipWithError("the press picked no good");
        return;
    }
    int frame = 0;
    for (int i = 0; i < 60; ++i) {  // let caches settle
        game.Backend().Drag(start + glm::vec2(float(i % 40) * 5.0f, float(i % 40) * 9.0f));
        game.runtime->Step(kFrame);
    }
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        ++frame;
        game.Backend().Drag(start + glm::vec2(float(frame % 40) * 5.0f, float(frame % 40) * 9.0f));
        game.runtime->Step(kFrame);
    }
    ReportAllocations(state, before);
    state.counters["goods"] = double(module->GoodsCount());
    if (!module->IsMoving()) state.SkipWithError("the drag ended during the run");
    game.Backend().Release(start);  // the pointer is shared by every run of this process
    game.runtime->Step(kFrame);
}
BENCHMARK(BM_FrameDraggingAGoodIn99GoodLevel);

}  // namespace

BENCHMARK_MAIN();
