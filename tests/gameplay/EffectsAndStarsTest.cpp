/*
 * Plays a level in the harness and counts pooled objects to check the timing of hint sparkles and
 * flying stars. Time moves only through the harness steps, so each count belongs to a known
 * moment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameStateManager.h"
#include "core/Pool/ComponentPoolFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/EffectsModule.h"
#include "gameplay/Modules/UISpriteManager.h"
#include "gameplay/Modules/UISpritesModuleView.h"
#include "support/GameHarness.h"

using Game::Core::ComponentPoolFactory;
using TestSupport::GameHarness;

namespace {

struct PlayedLevel : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        // The level is saved before the scene loads, so that it is there for the scene to read.
        h.SaveModelAtLevel(1);
        h.LoadScene("Gameplay");
        h.StepSeconds(1.0f);  // the first layers have come forward
    }
    ComponentPoolFactory& Pool(const char* path) {
        return *h.scene().Find(path)->GetComponent<ComponentPoolFactory>();
    }
};

TEST_F(PlayedLevel, HintSpawnsOneSparklePerSlotAndParksEachAfterItsDuration) {
    auto& pool = Pool("Effects");
    std::vector<Game::Level::GoodSlotView*> slots;
    for (auto* shelf : h.Get<Game::Level::LevelView>()->Shelves())
        for (auto& [slot, good] : shelf->FrontGoodsMap)
            if (good && slots.size() < 3) slots.push_back(slot);
    ASSERT_EQ(slots.size(), 3u);
    h.Get<Game::Gameplay::LevelManager>()->FireExecuteHintTool({slots[0]});
    h.StepSeconds(0.5f);
    h.Get<Game::Gameplay::LevelManager>()->FireExecuteHintTool({slots[1], slots[2]});
    EXPECT_EQ(pool.CountInstances(), 3);
    // The first sparkle is now 1.05 s old and parked; the later two are at 0.55 s and reach 1.05 s
    // with the next step.
    h.StepSeconds(0.55f);  // the first burst's second has passed, the others are halfway
    EXPECT_EQ(pool.CountInstances(), 2);
    h.StepSeconds(0.5f);
    EXPECT_EQ(pool.CountInstances(), 0);
    // Finished sparkles stay in the pool for reuse instead of being destroyed.
    EXPECT_EQ(pool.Parked().size(), 3u);
}

TEST_F(PlayedLevel, StarsSpawnATenthApartSideBySideAndReturnAfterTheirFlight) {
    auto& pool = Pool("Canvas/FlyingStars");
    auto* view = h.scene().Find("Game")->GetComponent<Game::Modules::UISpritesModuleView>();
    auto* sprites = h.Get<Game::Modules::UISpriteManager>();
    sprites->FireSpawnUISprite(3, {0, 0, 0});
    EXPECT_EQ(pool.CountInstances(), 1);  // the first star at once
    sprites->FireSpawnUISprite(3, {0, 1, 0});
    EXPECT_EQ(view->RunningSpawns(), 2u);
    // At 0.06 s neither spawn is due its second star, so the count is just the two first stars.
    h.StepFrames(1, 0.06f);
    EXPECT_EQ(pool.CountInstances(), 2);
    h.StepFrames(1, 0.06f);  // 0.12 s: each spawn has its second star
    EXPECT_EQ(pool.CountInstances(), 4);
    // At 0.24 s the third stars, due at 0.2 s, are out: 2 x 3 = 6, and both spawns are finished.
    h.StepFrames(2, 0.06f);
    EXPECT_EQ(pool.CountInstances(), 6);
    EXPECT_EQ(view->RunningSpawns(), 0u);
    // This reaches 1.84 s, past the first stars' end at 1.75 s; the last ones need until about
    // 1.95 s, which the next step covers.
    h.StepSeconds(1.6f, 0.05f);  // intro 0.75 s + flight 1.0 s since the first
    EXPECT_LT(pool.CountInstances(), 6);
    h.StepSeconds(0.4f, 0.05f);
    EXPECT_EQ(pool.CountInstances(), 0);
}

}  // namespace
