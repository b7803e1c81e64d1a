// Costs of the tutorial level and the flying stars: frames must allocate nothing in steady play.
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
#include "gameplay/Modules/UISpriteManager.h"

#include "support/AllocationCounter.h"
#include "support/PlayedLevel.h"

namespace {

using BenchSupport::PlayedLevel;
using BenchSupport::ReportAllocations;

// The tutorial level with the hand gliding over it.
void BM_TutorialFrameWithTheHand(benchmark::State& state) {
    PlayedLevel game(0);
    for (int i = 0; i < 60; ++i) game.runtime->Step(1.0f / 60);
    const long before = BenchSupport::Allocations();
    for (auto _ : state) game.runtime->Step(1.0f / 60);
    ReportAllocations(state, before);
}
BENCHMARK(BM_TutorialFrameWithTheHand);

// A frame while six stars fly (two spawns side by side); a new spawn every 60 frames keeps them in the air.
void BM_FrameWithStarsInFlight(benchmark::State& state) {
    PlayedLevel game(3);
    auto* entry = Engine::SceneManager::ActiveScene()->FindObjectOfType<Game::Core::GameStartBehaviour>(true);
    auto* sprites = entry->Context()->Get<Game::Modules::UISpriteManager>();
    for (int i = 0; i < 240; ++i) {
        if (i % 60 == 0) sprites->FireSpawnUISprite(3, {0, 0, 0});
        game.runtime->Step(1.0f / 60);
    }
    int frame = 0;
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        if (++frame % 60 == 0) sprites->FireSpawnUISprite(3, {0, 0, 0});
        game.runtime->Step(1.0f / 60);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_FrameWithStarsInFlight);

}  // namespace

BENCHMARK_MAIN();
