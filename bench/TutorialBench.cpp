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
#include "game/Domain/GameModel.h"
#include "flow/GameLoadLevelState.h"
#include "gameplay/Modules/UISpriteManager.h"

#include "support/AllocationCounter.h"

namespace {

// The game scene on the headless backend with a saved model at `level`, past its splash screen.
struct PlayedLevel {
    std::string dir;
    std::unique_ptr<Engine::Runtime> runtime;

    explicit PlayedLevel(int level) {
        dir = (std::filesystem::temp_directory_path() /
               ("shelfmatch-tutorialbench-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Engine::EngineLog::SetStderrEnabled(false);
        Engine::Application::SetPersistentDataPath(dir);
        Engine::Random::InitState(1);
        Engine::Prefs::Open(dir);
        Game::Domain::GameModel model;
        model.Level = level;
        Engine::Prefs::SetString(Game::Domain::GameModel::_gameModelKey, model.ToJson());
        runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::HeadlessBackend>());
        Engine::SceneManager::LoadScene("Gameplay");
        Engine::SceneManager::ApplyPendingLoad();
        for (int i = 0; i < 180; ++i) runtime->Step(1.0f / 60);
    }
    ~PlayedLevel() {
        Engine::SceneManager::UnloadAll();
        runtime.reset();
        Engine::Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    Game::Core::GameStateManager& States() {
        auto* entry =
            Engine::SceneManager::ActiveScene()->FindObjectOfType<Game::Core::GameStartBehaviour>(true);
        return *entry->Context()->Get<Game::Core::GameStateManager>();
    }
};

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs"] =
        benchmark::Counter(double(BenchSupport::Allocations() - before), benchmark::Counter::kAvgIterations);
}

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
