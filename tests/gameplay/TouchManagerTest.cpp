/*
 * Tests that the touch surface reports presses, drags and releases only while it is active and
 * only for gestures that begin on it. The fixture builds a small canvas scene, subscribes to the
 * surface's three events and writes each one into a list of strings. The tests send drag gestures
 * through the harness and check that list, so both the order of events and their screen points
 * count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Callback.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/TouchManager.h"
#include "support/GameHarness.h"
using namespace Game::Core;

namespace {
// A canvas with the touch surface behind a button-sized image in the top-left corner.
struct TouchFixture : ::testing::Test {
    TestSupport::GameHarness h;
    Game::Gameplay::TouchManager* touch = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        // Registered again for each test because the lambda captures this, and gtest makes a new
        // fixture object per test. It runs during LoadScene, which sets touch, so the
        // subscriptions have to follow that call.
        Engine::SceneManager::Register("TouchTest", [this](Engine::Scene& scene) {
            auto& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            canvas.AddComponent<Engine::RectTransform>().Stretch();
            auto& surface = scene.CreateObject("TouchSurface", &canvas);
            surface.AddComponent<Engine::RectTransform>().Stretch();
            touch = &surface.AddComponent<Game::Gameplay::TouchManager>();
            // The surface starts inactive, so a test that expects events must switch it on first.
            surface.SetActive(false);
            // Created after the surface under the same parent, so it lies in front of it and takes
            // the presses within its 300 x 300 corner.
            auto& button = scene.CreateObject("Button", &canvas);
            auto& rect = button.AddComponent<Engine::RectTransform>();
            rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
            rect.pivot = {0.0f, 1.0f};
            rect.sizeDelta = {300.0f, 300.0f};
            button.AddComponent<Engine::Image>();
        });
        h.LoadScene("TouchTest");
        touch->ON_DOWN.Add(Callback<const Engine::PointerEventData&>(
            [this](const Engine::PointerEventData& e) { events.push_back("down " + Where(e)); }));
        touch->ON_DRAG.Add(Callback<const Engine::PointerEventData&>(
            [this](const Engine::PointerEventData&) { events.push_back("drag"); }));
        touch->ON_UP.Add(Callback<const Engine::PointerEventData&>(
            [this](const Engine::PointerEventData& e) { events.push_back("up " + Where(e)); }));
    }
    static std::string Where(const Engine::PointerEventData& e) {
        return std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y));
    }
    void Gesture(glm::vec2 from, glm::vec2 to) { h.DragGesture(from, to, 4); }
};
}  // namespace

TEST_F(TouchFixture, HearsNothingWhileInactive) {
    Gesture({540, 1000}, {540, 1400});
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchFixture, ActiveSurfaceReportsPressDragAndReleaseWithScreenPoints) {
    touch->gameObject().SetActive(true);
    Gesture({540, 1000}, {540, 1400});
    // At least one event of each sort is needed; the number of drags is left open, and only the
    // first event, the second and the last are checked.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "down 540,1000");
    EXPECT_EQ(events[1], "drag");
    EXPECT_EQ(events.back(), "up 540,1400");

    events.clear();
    touch->gameObject().SetActive(false);  // the level ended
    Gesture({540, 1000}, {600, 1200});
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchFixture, PressThatStartsOnAWidgetNeverReachesThePlayArea) {
    touch->gameObject().SetActive(true);
    // The surface is active and the pointer ends over it, yet not even a drag or release may
    // arrive: the object pressed first keeps the whole gesture.
    Gesture({100, 2240}, {540, 1000});  // from the button, over the play area
    EXPECT_TRUE(events.empty());
}
