// A player's build, started with no options: the release start screen (no test badge, no test or dead
// buttons), and Exit ends the game with status 0, in-process on the headless backend.
// ReleaseStartWindowTest.cpp presses the same buttons on the real binary in a window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "publisher/PublisherSettings.h"
#include "support/GameHarness.h"
#include "support/ReleaseStart.h"
using namespace Game::Publishing;

namespace {

using namespace ReleaseStartSupport;

TEST(ReleaseStart, NoOptionsShowTheReleaseStartScreenAndExitQuitsWithStatusZero) {
    DefaultSettings defaults;
    ASSERT_FALSE(PublisherSettings::Get().isTest);
    auto h = OpenStartScreen(1080, 2340);
    ASSERT_EQ(Engine::SceneManager::ActiveScene()->name(), "Start") << h->Dump();
    EXPECT_FALSE(h->HasLine("getAge：18"));

    // The age rating is the build's (8+), not test mode's 18+.
    auto* age = Find(*h, "Canvas/Age").GetComponent<Engine::Image>();
    ASSERT_TRUE(Find(*h, "Canvas/Age").activeInHierarchy());
    EXPECT_EQ(age->sprite(), Engine::Resources::Load<Engine::Sprite>("My/Textrues/8"));
    EXPECT_NE(age->sprite(), Engine::Resources::Load<Engine::Sprite>("My/Textrues/18"));
    // Buttons that only the publisher's Android layer answers are not offered on desktop.
    for (const char* path :
         {"Canvas/Reward", "Canvas/Bottom/MoreGame", "Canvas/Bottom/Privacy", "Canvas/Bottom/Service",
          "Canvas/ShopPanel/Card/AdButtons/Ad1", "Canvas/ShopPanel/Card/AdButtons/Ad2"})
        EXPECT_FALSE(Find(*h, path).activeSelf()) << path;
    EXPECT_TRUE(Find(*h, "Canvas/StartButton").activeInHierarchy());
    EXPECT_TRUE(Find(*h, "Canvas/Bottom/Exit").activeInHierarchy());

    Tap(*h, "Canvas/PrivacyPanel/Card/Agree");
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    Tap(*h, "Canvas/Bottom/Exit");
    EXPECT_TRUE(Engine::Application::isQuitRequested());
    EXPECT_EQ(Engine::Application::exitCode(), 0);
}

}  // namespace
