// Costs of the puzzle itself: generating a level of 300 goods on a 12-shelf wall (with and without the
// check that the deal can be won, with and without the level pool), one frame of a 99-good level while
// a good is dragged, and whole moves (a pick and a drop) in that level; frames and moves in steady play
// must allocate nothing. The "allocs" counters count global operator new calls per iteration.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "core/GameStartBehaviour.h"
#include "core/GameStateManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/physics/PhysicsWorld.h"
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
#include "engine/ui/Canvas.h"
#include "flow/GamePlayState.h"
#include "game/Config/GameConfig.h"
#include "game/Domain/GameModel.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ResourcesManager.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/GoodsModule.h"

#include "support/AllocationCounter.h"
#include "support/PlayedLevel.h"

namespace {

using BenchSupport::PlayedLevel;
using BenchSupport::ReportAllocations;

constexpr float kFrame = 1.0f / 60;

// state.range(0): 1 with the game's deal judge (the move search that checks a deal can be won, timed
// on its own by SolverBench), 0 dealing as the shuffle falls.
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
    Game::Level::DealJudge* judge = Game::Level::LevelView::CurrentDealJudge();
    if (state.range(0) == 0) Game::Level::LevelView::SetDealJudge(nullptr);
    // reuse:1 ends each level as the game does, its layers and goods parked in the level pool for the
    // next one; reuse:0 destroys them with the level, so every iteration builds all of them from their
    // templates, as the first level of a run does.
    const bool reuse = state.range(1) != 0;
    if (reuse) {  // the level before: what it parks is what the first timed level takes
        Engine::SceneObject* level = Engine::Instantiate(*wall);
        auto* view = level->GetComponent<Game::Level::LevelView>();
        view->GenerateGoods(config, 2, resources, manager);
        view->ParkGenerated();
        scene.DestroyImmediate(*level);
    }
    long parkAllocations = 0;
    double parkSeconds = 0;
    long firstAllocations = -1;
    const auto bulletBefore = Engine::PhysicsWorld::LibraryAllocations();
    const long before = BenchSupport::Allocations();
    BenchSupport::TraceAllocations(true);
    for (auto _ : state) {
        Engine::SceneObject* level = Engine::Instantiate(*wall);
        auto* view = level->GetComponent<Game::Level::LevelView>();
        view->GenerateGoods(config, 2, resources, manager);
        state.PauseTiming();
        if (firstAllocations < 0) firstAllocations = BenchSupport::Allocations() - before;
        if (reuse) {
            const long parkBefore = BenchSupport::Allocations();
            const auto start = std::chrono::steady_clock::now();
            view->ParkGenerated();
            parkSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            parkAllocations += BenchSupport::Allocations() - parkBefore;
        }
        scene.DestroyImmediate(*level);
        state.ResumeTiming();
    }
    ReportAllocations(state, before);
    // Bullet's own requests (bodies, shapes, proxies), served by the scene's slab pool: the heap
    // allocations behind them are in "allocs".
    state.counters["bullet_requests"] =
        benchmark::Counter(double(Engine::PhysicsWorld::LibraryAllocations() - bulletBefore),
                           benchmark::Counter::kAvgIterations);
    // The first generation of this run on its own: what nothing kept from an earlier iteration (lists,
    // pool chunks still held) has paid for.
    state.counters["first_allocs"] = double(firstAllocations);
    // Parking is done when a level ends, outside the timed part; its cost is shown on its own.
    state.counters["park_ms"] = benchmark::Counter(parkSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["park_allocs"] =
        benchmark::Counter(double(parkAllocations), benchmark::Counter::kAvgIterations);
    Game::Level::LevelView::SetDealJudge(judge);
}
BENCHMARK(BM_Generate300GoodsOnTwelveShelves)
    ->ArgNames({"judge", "reuse"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_FrameDraggingAGoodIn99GoodLevel(benchmark::State& state) {
    PlayedLevel game(1, 98);
    auto& root = game.Root();
    auto* level = root.Get<Game::Level::LevelView>();
    auto* camera = root.Get<Game::Gameplay::GameView>()->Camera;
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
    // The level's clock follows the wall clock; a long run would reach the time-up screen.
    root.Get<Game::Gameplay::LevelManager>()->ContinueLevel(1e6f);
    int frame = 0;
    for (int i = 0; i < 60; ++i) {  // let caches settle
        game.Backend().Drag(start + glm::vec2(float(i % 40) * 5.0f, float(i % 40) * 9.0f));
        game.runtime->Step(kFrame);
    }
    const long before = BenchSupport::Allocations();
    BenchSupport::TraceAllocations(true);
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

// Whole moves in a 99-good level: a front good is picked, dragged and dropped into an empty front slot
// of another shelf, and the next iteration moves it back. Neither shelf empties or fills with one kind,
// so the board repeats every two iterations. "allocs/pick" counts the press frame, "allocs/drop" the
// release and the frames of the glide into the slot.
void BM_PickAndDropIn99GoodLevel(benchmark::State& state) {
    PlayedLevel game(1, 98);
    auto& root = game.Root();
    auto* level = root.Get<Game::Level::LevelView>();
    auto* view = root.Get<Game::Gameplay::GameView>();
    auto* play =
        dynamic_cast<Game::States::GamePlayState*>(root.Get<Game::Core::GameStateManager>()->Current());
    Game::Modules::GoodsModule* module = nullptr;
    for (auto& m : play->LevelModules())
        if (auto* goods = dynamic_cast<Game::Modules::GoodsModule*>(m.get())) module = goods;
    // Pairs of an empty front slot and a good on another shelf that keeps a good after it leaves and
    // does not complete a row of one kind where it lands.
    std::vector<std::pair<Game::Level::GoodSlotView*, Game::Level::GoodSlotView*>> pairs;
    for (auto* to : level->Shelves()) {
        Game::Level::GoodSlotView* empty = nullptr;
        for (auto& [slot, good] : to->FrontGoodsMap)
            if (!good) empty = slot;
        if (!empty || to->FrontGoodsCount() == 0) continue;
        for (auto* from : level->Shelves()) {
            if (from == to || from->FrontGoodsCount() < 2) continue;
            for (auto& [slot, good] : from->FrontGoodsMap) {
                if (!good) continue;
                int same = 0;
                for (auto& [s, g] : to->FrontGoodsMap) same += g && g->ID == good->ID;
                if (same + 1 < int(to->FrontGoodsMap.size())) pairs.emplace_back(slot, empty);
            }
        }
    }
    if (!module || pairs.empty()) {
        state.SkipWithError("no good that can move back and forth");
        return;
    }
    const Game::Config::GameConfig& config = *root.Get<Game::Config::GameConfig>();
    const float shift = config.TouchShiftY * (view->Canvas ? view->Canvas->scaleFactor() : 1.0f);
    auto screen = [&](Game::Level::GoodSlotView* slot) {
        const glm::vec3 p = view->Camera->WorldToScreenPoint(slot->ColliderCenter());
        return glm::vec2(p.x, p.y);
    };
    bool failed = false;
    long pickAllocs = 0, dropAllocs = 0;
    auto move = [&](Game::Level::GoodSlotView* from, Game::Level::GoodSlotView* to) {
        const glm::vec2 release = screen(to) - glm::vec2(0.0f, shift);
        long mark = BenchSupport::Allocations();
        game.Backend().Press(screen(from));
        game.runtime->Step(kFrame);
        pickAllocs += BenchSupport::Allocations() - mark;
        failed = failed || !module->IsMoving() || module->DropSlotFor(release) != to;
        game.Backend().Drag(release);
        game.runtime->Step(kFrame);
        mark = BenchSupport::Allocations();
        game.Backend().Release(release);
        for (int i = 0; i < 60 && module->IsMoving(); ++i) game.runtime->Step(kFrame);
        dropAllocs += BenchSupport::Allocations() - mark;
        failed = failed || module->IsMoving();
    };
    // The level's clock follows the wall clock; a long run on a loaded machine would run it out.
    root.Get<Game::Gameplay::LevelManager>()->ContinueLevel(1e6f);
    // The first pair whose moves work (a good the press cannot take is skipped); two rounds let caches
    // settle.
    Game::Level::GoodSlotView *a = nullptr, *b = nullptr;
    for (auto [from, to] : pairs) {
        failed = false;
        for (int i = 0; i < 2; ++i) {
            move(from, to);
            move(to, from);
        }
        if (!failed) {
            a = from;
            b = to;
            break;
        }
    }
    if (!a) {
        state.SkipWithError("no move picked, landed and ended");
        return;
    }
    pickAllocs = dropAllocs = 0;
    long moves = 0;
    const long before = BenchSupport::Allocations();
    BenchSupport::TraceAllocations(true);
    for (auto _ : state) {
        if (moves++ % 2 == 0)
            move(a, b);
        else
            move(b, a);
    }
    ReportAllocations(state, before);
    state.counters["allocs/pick"] = double(pickAllocs) / double(moves);
    state.counters["allocs/drop"] = double(dropAllocs) / double(moves);
    if (failed) state.SkipWithError("a move did not pick, land or end");
    if (moves % 2) move(b, a);  // every run of this process starts from the same board
}
BENCHMARK(BM_PickAndDropIn99GoodLevel);

}  // namespace

BENCHMARK_MAIN();
