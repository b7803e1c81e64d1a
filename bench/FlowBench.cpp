// Costs of the game flow: one frame of the game scene while a level is played (which must allocate
// nothing), loading a level (leaving the play state and entering it again), and the saved model's
// text. The "allocs" counters count global operator new calls per iteration.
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
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameLoadLevelState.h"
#include "game/Domain/GameModel.h"

#include "support/AllocationCounter.h"
#include "support/PlayedLevel.h"

namespace {

using BenchSupport::PlayedLevel;
using BenchSupport::ReportAllocations;

void BM_FrameWhileALevelIsPlayed(benchmark::State& state) {
    PlayedLevel game(3);
    for (int i = 0; i < 60; ++i) game.runtime->Step(1.0f / 60);  // let caches settle
    const long before = BenchSupport::Allocations();
    for (auto _ : state) game.runtime->Step(1.0f / 60);
    ReportAllocations(state, before);
}
BENCHMARK(BM_FrameWhileALevelIsPlayed);

void BM_LoadLevelAgain(benchmark::State& state) {
    PlayedLevel game(3);
    auto& states = game.States();
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        states.SwitchToState<Game::States::GameLoadLevelState>();
        game.runtime->Step(1.0f / 60);  // the old level object is destroyed at the end of the frame
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_LoadLevelAgain)->Unit(benchmark::kMillisecond);

void BM_SavedModelText(benchmark::State& state) {
    Game::Domain::GameModel model;
    model.Level = 42;
    model.Cash = 1250;
    model.GoodsPurchased = {8, 9, 10, 11, 12};
    for (auto _ : state) {
        std::string text = model.ToJson();
        benchmark::DoNotOptimize(text);
        auto back = Game::Domain::GameModel::FromJson(text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_SavedModelText);

}  // namespace

BENCHMARK_MAIN();
