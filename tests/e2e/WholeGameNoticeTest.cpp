// The health notice as a vivo player sees it: its rights-holder line, then the start screen after 3 s.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "publisher/PublisherSettings.h"
#include "support/GameHarness.h"
using namespace Game::Publishing;

namespace {

// Declared before the harness, so the settings are read again after the harness has cleared its own.
struct SettingsReloadedAfter {
    ~SettingsReloadedAfter() { PublisherSettings::Reload(); }
};

TEST(WholeGameNotice, VivoShowsTheRightsHolderForThreeSecondsThenTheStartScreen) {
    SettingsReloadedAfter reload;
    TestSupport::GameHarness h;
    h.SetSetting("channel", "vivo");
    h.SetSetting("publisher-test", "off");
    PublisherSettings::Reload();
    h.LoadScene("health");
    Engine::SceneObject* agency = h.scene().Find("Canvas/Notice/Inset/Agency");
    ASSERT_NE(agency, nullptr);
    ASSERT_TRUE(agency->activeInHierarchy());
    EXPECT_EQ(agency->GetComponent<Engine::Text>()->text(),
              "著作权人：" + PublisherSettings::Get().rightsHolder);
    EXPECT_FALSE(PublisherSettings::Get().rightsHolder.empty());

    h.StepSeconds(2.8f);
    EXPECT_EQ(Engine::SceneManager::ActiveScene()->name(), "health");
    h.StepSeconds(0.4f);
    EXPECT_EQ(Engine::SceneManager::ActiveScene()->name(), "Start") << h.Dump();
}

}  // namespace
