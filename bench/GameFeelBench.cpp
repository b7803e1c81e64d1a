// Costs of what a merge and a win look like: frames must allocate nothing in steady play.
#include <benchmark/benchmark.h>

#include <vector>

#include "flow/GamePlayState.h"
#include "gameplay/Feedback/GoodsPopper.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/EffectsModule.h"
#include "gameplay/Modules/UISpriteManager.h"
#include "support/AllocationCounter.h"
#include "support/PlayedLevel.h"

namespace {

using BenchSupport::kFrame;
using BenchSupport::PlayedLevel;
using BenchSupport::ReportAllocations;

// A frame with every feel effect going at once, kept in the air: pop bursts where rows merge, stars
// flying to the counter, the win's celebration over every shelf, and a row of goods squashing before
// their merge. A new round starts every 45 frames, so pooled effects and stars keep being taken and
// handed back.
void BM_FrameWithPopsStarsAndTheCelebration(benchmark::State& state) {
    PlayedLevel game(3);
    auto* play = dynamic_cast<Game::States::GamePlayState*>(game.States().Current());
    Game::Modules::EffectsModule* effects = nullptr;
    for (auto& m : play->LevelModules())
        if (auto* e = dynamic_cast<Game::Modules::EffectsModule*>(m.get())) effects = e;
    auto* level = play->LevelManager();
    auto* sprites = play->UISpriteManager();
    // A long run would otherwise meet the end of the level's clock and open the time-up screen.
    level->ContinueLevel(1e7f);
    const auto& shelves = game.Get<Game::Level::LevelView>()->Shelves();
    Game::Feedback::GoodsPopper squash;
    for (auto& [slot, good] : shelves.front()->FrontGoodsMap)
        if (good) squash.Squash(good);

    auto round = [&](int frame) {
        if (frame % 45 != 0) return;
        const glm::vec3 at = shelves[size_t(frame / 45) % shelves.size()]->transform().position();
        level->FireGoodsPopped(at);
        sprites->FireSpawnUISprite(3, at);
        if (effects) effects->OnLevelWon();
    };
    for (int i = 0; i < 360; ++i) {
        round(i);
        squash.Tick(kFrame);
        game.runtime->Step(kFrame);
    }
    int frame = 0;
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        round(++frame);
        squash.Tick(kFrame);
        game.runtime->Step(kFrame);
    }
    ReportAllocations(state, before);
    state.counters["effects"] = double(effects ? effects->Effects().size() : 0);
    state.counters["stars"] = double(sprites->StarsInFlight());
}
BENCHMARK(BM_FrameWithPopsStarsAndTheCelebration);

}  // namespace

BENCHMARK_MAIN();
