/*
 * Checks the tutorial twice: TutorialManager alone with a hand-built config, and the tutorial as
 * it runs inside the Gameplay scene. The fixture loads the scene, makes sure the tutorial state is
 * current and only then starts recording custom analytics events. The level tests raise the level
 * manager's merge event by hand and read the outcome from the slot colliders, the hand object, the
 * recorded events and the log. Slots are named throughout by a shelf index and a slot index, both
 * counted from zero.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameStateManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "flow/GameTutorialState.h"
#include "game/Config/GameConfig.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Tutorial/TutorialManager.h"
#include "services/Analytics/GameAnalyticManager.h"
#include "support/GameHarness.h"
#include "ui/Hud/GameTutorial/GameTutorialHudMediator.h"
#include "ui/Hud/GameTutorial/TutorialHandView.h"
#include "ui/HudManager.h"
using namespace Game::Core;

using Game::Config::GameConfig;
using Game::Config::TutorialStep;
using Game::Config::TutorialStepInfo;
using Game::Tutorial::TutorialManager;
using TestSupport::GameHarness;

namespace {

// The four numbers are the take shelf, take slot, put shelf and put slot. For step_1 {1, 0, 0, 2}
// leads from shelf 1, slot 0 to shelf 0, slot 2, the same path the hand follows in the level test
// below.
GameConfig TwoStepConfig() {
    GameConfig config;
    config.TutorialSteps = {TutorialStep::step_1, TutorialStep::step_2};
    config.TutorialStepInfos = {{TutorialStep::step_1, {1, 0, 0, 2}}, {TutorialStep::step_2, {1, 2, 2, 2}}};
    return config;
}

TEST(TutorialManager, WalksTheStepsInOrderNamingEachEventAfterItsPlace) {
    GameConfig config = TwoStepConfig();
    TutorialManager manager;
    manager.Initialize(config);
    int raised = 0;
    Callback<> count = [&raised] { ++raised; };
    manager.ON_STEP_COMPLETE.Add(count);

    EXPECT_EQ(manager.GetCurrentStep(), TutorialStep::step_1);
    // The event name carries the step's zero-based place in the list, not the number in its enum
    // name: step_1 stands first and gives "tutorial_step_0".
    EXPECT_EQ(manager.GetCurrentStepEventName(), "tutorial_step_0");
    manager.CompleteCurrentStep();
    EXPECT_EQ(manager.GetCurrentStep(), TutorialStep::step_2);
    EXPECT_EQ(manager.GetCurrentStepEventName(), "tutorial_step_1");
    manager.CompleteCurrentStep();
    EXPECT_EQ(manager.GetCurrentStep(), TutorialStep::none);
    // Once the steps have run out there is no place to build a name from, so callers must check
    // for none before they ask for the name.
    EXPECT_THROW(manager.GetCurrentStepEventName(), std::out_of_range);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(manager.StepInfoMap.at(TutorialStep::step_2).Indexes, (std::vector<int>{1, 2, 2, 2}));

    manager.Dispose();  // forgets progress; the slot table stays
    EXPECT_EQ(manager.StepInfoMap.size(), 2u);
    EXPECT_TRUE(manager.CompletedSteps().empty());
}

TEST(TutorialManager, RejectsRepeatedStepsAndInfosAndHasNoStepWithoutSteps) {
    GameConfig twice = TwoStepConfig();
    // step_1 now stands at places 0 and 2, which would give one step two event names.
    twice.TutorialSteps.push_back(TutorialStep::step_1);
    EXPECT_THROW(TutorialManager().Initialize(twice), std::invalid_argument);

    GameConfig twoInfos = TwoStepConfig();
    // StepInfoMap holds one entry per step, so a second set of indexes for step_2 is refused
    // instead of replacing or losing one of them.
    twoInfos.TutorialStepInfos.push_back({TutorialStep::step_2, {0, 0, 0, 1}});
    EXPECT_THROW(TutorialManager().Initialize(twoInfos), std::invalid_argument);

    GameConfig empty;
    TutorialManager manager;
    manager.Initialize(empty);
    EXPECT_EQ(manager.GetCurrentStep(), TutorialStep::none);
}

// A fresh install on a half-size screen (canvas scale 0.5): the game enters the tutorial level.
struct TutorialLevel : ::testing::Test {
    // The options are filled in by a lambda called on the spot, because the harness needs them
    // when it is constructed.
    GameHarness h{[] {
        GameHarness::Options o;
        o.width = 540;
        o.height = 1170;
        return o;
    }()};
    std::vector<std::string> events;
    // Kept as a member so that TearDown can hand the same callback to Remove. It and the events
    // list are declared after the harness and are destroyed before it, so the handler has to come
    // off while they still exist.
    Callback<std::string> record = [this](std::string name) { events.push_back(std::move(name)); };

    void SetUp() override {
        h.LoadScene("Gameplay");
        h.StepFrames(3);
        ASSERT_NE(State(), nullptr) << h.Dump();
        // Added after the loading frames, so events sent on the way into the level are not
        // recorded and tests can compare the whole list.
        h.Get<Game::Services::GameAnalyticManager>()->ON_CUSTOM_EVENT.Add(record);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at its assertion, so the manager is looked up only
        // if the context holds it.
        if (h.RootContext().Contains<Game::Services::GameAnalyticManager>())
            h.Get<Game::Services::GameAnalyticManager>()->ON_CUSTOM_EVENT.Remove(record);
    }
    // Gives null when another state is current, which is what SetUp's assertion tests.
    Game::States::GameTutorialState* State() {
        return dynamic_cast<Game::States::GameTutorialState*>(
            h.Get<Game::Core::GameStateManager>()->Current());
    }
    Game::Level::LevelView& Level() { return *h.Get<Game::Level::LevelView>(); }
    // Shelf and slot indexes of every front slot whose collider is on.
    std::vector<std::pair<int, int>> TouchableSlots() {
        // Pairs come out by rising shelf, then rising slot, whatever their role in the step. The
        // first step takes from (1, 0) and puts to (0, 2), yet the list reads {0, 2}, {1, 0}.
        std::vector<std::pair<int, int>> on;
        const auto& shelfs = Level().Shelves();
        for (int a = 0; a < int(shelfs.size()); ++a)
            for (int b = 0; b < int(shelfs[a]->FrontGoodsMap.size()); ++b)
                if (shelfs[a]
                        ->FrontGoodsMap[b]
                        .first->gameObject()
                        .GetComponent<Engine::BoxCollider>()
                        ->enabled())
                    on.emplace_back(a, b);
        return on;
    }
    // Also used after the last step, so the path lookup has to find the hand while it is inactive.
    Game::UI::Hud::TutorialHandView& Hand() {
        return *h.scene()
                    .Find("Canvas/GameTutorialHud/Hand")
                    ->GetComponent<Game::UI::Hud::TutorialHandView>();
    }
    // The hand's fingertip points at the middle of the slot's opening.
    glm::vec3 AboveSlot(int shelf, int slot) {
        auto* gameView = h.Get<Game::Gameplay::GameView>();
        const glm::vec3 world = Level().Shelves()[shelf]->FrontGoodsMap[slot].first->ColliderCenter();
        // The result is in screen pixels, the same space the hand's position is compared in.
        return gameView->Camera->WorldToScreenPoint(world);
    }
};

TEST_F(TutorialLevel, EachMergeCompletesAStepAndMovesTheTouchableSlots) {
    using Slots = std::vector<std::pair<int, int>>;
    auto* levelManager = h.Get<Game::Gameplay::LevelManager>();
    EXPECT_EQ(TouchableSlots(), (Slots{{0, 2}, {1, 0}}));

    // No goods are moved; raising the event is enough. No frame is stepped before the checks, so
    // the handlers must finish their work inside Invoke.
    levelManager->ON_GOODS_MERGED.Invoke();
    EXPECT_EQ(events, (std::vector<std::string>{"tutorial_step_0"}));
    EXPECT_TRUE(h.HasLine("TutorialManager. Complete: step_1")) << h.Dump();
    EXPECT_EQ(TouchableSlots(), (Slots{{1, 2}, {2, 2}}));
    EXPECT_TRUE(Hand().gameObject().activeSelf());

    // Completing the last step leaves no front slot touchable and hides the hand, instead of
    // keeping the last pair active.
    levelManager->ON_GOODS_MERGED.Invoke();
    EXPECT_EQ(events, (std::vector<std::string>{"tutorial_step_0", "tutorial_step_1"}));
    EXPECT_TRUE(h.HasLine("TutorialManager. Complete: step_2"));
    EXPECT_TRUE(TouchableSlots().empty());
    EXPECT_FALSE(Hand().gameObject().activeSelf());

    levelManager->ON_GOODS_MERGED.Invoke();  // no step left: nothing is sent or logged
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(h.CountLines("TutorialManager. Complete:"), 2);
    EXPECT_TRUE(TouchableSlots().empty());
}

TEST_F(TutorialLevel, HandGlidesFromAboveTheTakeSlotToAboveThePutSlotAndJumpsBack) {
    const glm::vec3 start = AboveSlot(1, 0), end = AboveSlot(0, 2);
    EXPECT_GT(
        start.y - h.Get<Game::Gameplay::GameView>()
                      ->Camera->WorldToScreenPoint(Level().Shelves()[1]->FrontGoodsMap[0].first->Position())
                      .y,
        20.0f);  // above the slot's base, in the middle of its opening
    // The mediator is found by type among the additional huds; null means the tutorial hud was
    // never opened.
    auto mediator = [&] {
        for (auto& m : h.Get<Game::UI::HudManager>()->AdditionalHuds())
            if (auto* t = dynamic_cast<Game::UI::Hud::GameTutorialHudMediator*>(m.get())) return t;
        return static_cast<Game::UI::Hud::GameTutorialHudMediator*>(nullptr);
    }();
    ASSERT_NE(mediator, nullptr);
    EXPECT_NEAR(glm::length(mediator->StartPosition() - start), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(mediator->EndPosition() - end), 0.0f, 1e-3f);

    // Back at the start (the frames stepped in SetUp may have moved it).
    Hand().SetPosition(start);
    const float path = glm::length(end - start);
    // Rounded up, since the last stretch is usually shorter than a full move: a path of 100 pixels
    // gives 100 / 27.5 = 3.6, so 4 frames, with 27.5, 55 and 82.5 checked on the way.
    const int framesToArrive = int(std::ceil(path / 27.5f));
    // With a single frame the loop below would check nothing.
    ASSERT_GE(framesToArrive, 2);
    for (int frame = 1; frame < framesToArrive; ++frame) {
        h.StepFrames(1, 0.1f);
        EXPECT_NEAR(glm::length(Hand().Position() - start), 27.5f * frame, 0.05f) << "frame " << frame;
        const glm::vec3 dir = glm::normalize(end - start);
        // Distance alone would accept a move in any direction; a dot product of 1 between the unit
        // vectors shows the hand is on the straight line to the end.
        EXPECT_NEAR(glm::dot(glm::normalize(Hand().Position() - start), dir), 1.0f, 1e-4f);
    }
    h.StepFrames(1, 0.1f);  // arrives and is put back in the same frame
    EXPECT_NEAR(glm::length(Hand().Position() - start), 0.0f, 0.05f);
    // The jump back carries no leftover distance over, so the next frame is again one full move
    // from the start.
    h.StepFrames(1, 0.1f);
    EXPECT_NEAR(glm::length(Hand().Position() - start), 27.5f, 0.05f);
}

}  // namespace
