#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameTutorialState.h"
#include "gameplay/PlayFixture.h"
#include "ui/Hud/GameTutorial/GameTutorialHudMediator.h"
#include "ui/HudManager.h"

namespace {

using GameplayTest::PlayFixture;
using TestSupport::GameHarness;

GameHarness::Options Screen(int width, int height) {
    GameHarness::Options o;
    o.width = width;
    o.height = height;
    return o;
}

// A slot's opening as the wall draws it, in the slot's own space (the walls' common measures): from the top
// of its board's front lip (y 0.02) to the bottom of the lip of the board above (1.42 - 0.14), one slot
// pitch (0.78) wide, in the plane of the lips' front (z -0.46).
constexpr float kOpeningLeft = -0.39f, kOpeningRight = 0.39f;
constexpr float kOpeningBottom = 0.02f, kOpeningTop = 1.28f, kOpeningFront = -0.46f;

struct Wall {
    int level;
    int width, height;
};

std::string Name(const ::testing::TestParamInfo<Wall>& info) {
    return "Level" + std::to_string(info.param.level) + "At" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height);
}

class DropTarget : public ::testing::TestWithParam<Wall> {};

// The rule a player reads off the screen: let go anywhere the good would be seen in a slot's opening
// (the drop test looks TouchShiftY above the finger) and it lands in that slot; let go just below the
// slot and it still does.
TEST_P(DropTarget, EveryPointOfAFrontSlotsOpeningAimsAtThatSlot) {
    const Wall wall = GetParam();
    PlayFixture f(wall.level, true, Screen(wall.width, wall.height));
    ASSERT_NE(f.Module(), nullptr) << f.h().Dump();
    const glm::vec2 shift(0.0f, f.Shift());
    int tried = 0;
    for (auto [slot, good] : f.Board()) {
        const Engine::Transform& t = slot->transform();
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 8; ++j) {
                // An inset grid: the opening's very edge belongs to it and to its neighbour alike.
                const float x =
                    kOpeningLeft + (kOpeningRight - kOpeningLeft) * (0.03f + 0.94f * float(i) / 6);
                const float y =
                    kOpeningBottom + (kOpeningTop - kOpeningBottom) * (0.02f + 0.96f * float(j) / 8);
                const glm::vec2 seen = f.Screen(t.TransformPoint({x, y, kOpeningFront}));
                EXPECT_EQ(f.Module()->DropSlotFor(seen - shift), slot)
                    << slot->gameObject().Path() << " local (" << x << ", " << y << ") at " << seen.x << ", "
                    << seen.y;
                ++tried;
            }
        // Just below the slot: the finger is under the board, the good it holds is over the slot.
        const glm::vec2 base = f.Screen(t.TransformPoint({0.0f, kOpeningBottom, kOpeningFront}));
        EXPECT_EQ(f.Module()->DropSlotFor(base - 0.5f * shift), slot) << slot->gameObject().Path();
    }
    EXPECT_GE(tried, 12 * 63);
}

INSTANTIATE_TEST_SUITE_P(TwoWallsTwoScreens, DropTarget,
                         ::testing::Values(Wall{1, 1080, 2340}, Wall{1, 540, 1170}, Wall{5, 1080, 2340},
                                           Wall{5, 540, 1170}),
                         Name);

// A real drag released high in an empty slot's opening, where the old boxes missed it.
TEST(DropTargetGesture, AReleaseNearTheTopOfAnEmptyOpeningLandsThere) {
    PlayFixture f(5, true, Screen(1080, 2340));
    GameplayTest::GoodSlotView* from = nullptr;
    GameplayTest::GoodSlotView* to = nullptr;
    for (GameplayTest::ShelfView* shelf : f.Shelves())
        if (shelf->FrontGoodsCount() < 3 && !to)
            for (auto& [slot, good] : shelf->FrontGoodsMap)
                if (!good) to = slot;
    ASSERT_NE(to, nullptr) << "a level 5 wall starts with a gap somewhere";
    from = f.FirstSlot(true, f.ShelfOf(to));
    ASSERT_NE(from, nullptr);
    GameplayTest::GoodView* good = f.GoodAt(from);
    const glm::vec2 top =
        f.Screen(to->transform().TransformPoint({0.0f, kOpeningTop - 0.05f, kOpeningFront}));
    f.Gesture(f.Point(from), top - glm::vec2(0.0f, f.Shift()));
    f.h().StepSeconds(0.3f);
    EXPECT_EQ(f.GoodAt(to), good);
    EXPECT_EQ(f.GoodAt(from), nullptr);
}

class TutorialHandRelease : public ::testing::TestWithParam<Wall> {};

// Letting go where the hand's fingertip ends puts the good where the hand shows.
TEST_P(TutorialHandRelease, ReleasingAtTheHandsEndPointLandsInThePutSlot) {
    const Wall screen = GetParam();
    PlayFixture f(0, true, Screen(screen.width, screen.height));
    Game::UI::Hud::GameTutorialHudMediator* hand = nullptr;
    for (auto& m : f.h().Get<Game::UI::HudManager>()->AdditionalHuds())
        if (auto* t = dynamic_cast<Game::UI::Hud::GameTutorialHudMediator*>(m.get())) hand = t;
    ASSERT_NE(hand, nullptr) << f.h().Dump();
    const auto& shelves = f.Shelves();
    // The first step takes shelf 1's first slot to shelf 0's last one.
    GameplayTest::GoodSlotView* take = shelves[1]->FrontGoodsMap[0].first;
    GameplayTest::GoodSlotView* put = shelves[0]->FrontGoodsMap[2].first;
    GameplayTest::GoodView* good = f.GoodAt(take);
    ASSERT_NE(good, nullptr);
    ASSERT_EQ(f.GoodAt(put), nullptr);
    const glm::vec2 start(hand->StartPosition()), end(hand->EndPosition());
    f.Gesture(start, end);
    f.h().StepSeconds(0.3f);
    EXPECT_EQ(f.GoodAt(put), good) << "released at " << end.x << ", " << end.y;
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, TutorialHandRelease,
                         ::testing::Values(Wall{0, 1080, 2340}, Wall{0, 540, 1170}), Name);

}  // namespace
