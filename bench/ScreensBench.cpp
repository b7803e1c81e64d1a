// Frames of the game scene with a screen open over the level: the shop with a product counting down
// (its label is rebuilt only when the shown second changes) and the level-complete screen turning its
// reward good. The "allocs" counters count global operator new calls per frame.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "core/GameStartBehaviour.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/Domain/GameModel.h"
#include "game/Domain/TickDate.h"
#include "gameplay/LevelManager.h"
#include "ui/Hud/Shop/ShopHudMediator.h"
#include "ui/HudManager.h"

#include "support/AllocationCounter.h"
#include "support/PlayedLevel.h"

namespace {

using BenchSupport::PlayedLevel;
using BenchSupport::ReportAllocations;

void BM_FrameWithTheShopCountingDown(benchmark::State& state) {
    PlayedLevel game(3);
    Game::Domain::TickDate::SaveDate("coinsSmallscenarioDate", Engine::DateTime::Now().AddSeconds(3600));
    game.Get<Game::UI::HudManager>()->ShowAdditional<Game::UI::Hud::ShopHudMediator>();
    for (int i = 0; i < 60; ++i) game.runtime->Step(1.0f / 60);
    const long before = BenchSupport::Allocations();
    for (auto _ : state) game.runtime->Step(1.0f / 60);
    ReportAllocations(state, before);
}
BENCHMARK(BM_FrameWithTheShopCountingDown);

void BM_FrameWithTheLevelCompleteScreen(benchmark::State& state) {
    PlayedLevel game(11);
    game.Get<Game::Gameplay::LevelManager>()->FireGoodsOver();
    for (int i = 0; i < 60; ++i) game.runtime->Step(1.0f / 60);
    const long before = BenchSupport::Allocations();
    for (auto _ : state) game.runtime->Step(1.0f / 60);
    ReportAllocations(state, before);
}
BENCHMARK(BM_FrameWithTheLevelCompleteScreen);

}  // namespace

BENCHMARK_MAIN();
