/*
 * Runs Publisher and RewardNode against a scripted layer and checks which of three ways a request
 * is answered: locally in test mode, from cached fields off Android, or by the layer on Android.
 * Mode switches between these on the constant made in SetUp, and the recorded layer calls and log
 * lines are the evidence. A video reward starts in openVideo and ends in RewardNode, either
 * directly or through a post picked up by Update. Further tests cover the static instance, the
 * deployment settings, the Delete key and the check on agreement addresses.
 */
#include <gtest/gtest.h>

#include "PublisherTestSupport.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Scene.h"
#include "publisher/Publisher.h"
#include "publisher/RewardNode.h"

using namespace PublisherTesting;

namespace {

// Puts a Publisher and a RewardNode on one scene object, so a test can ask for a video through one
// and report its end through the other.
class PublisherTest : public PublisherFixture {
protected:
    // The base SetUp has to run first: it writes the settings, opens the preferences and installs
    // the scripted layer that the new components then work with. Adding the constant to _constants
    // is what lets Mode change its isTest; a Publisher created later inside a test is not reached
    // by Mode.
    void SetUp() override {
        PublisherFixture::SetUp();
        auto& obj = scene.CreateObject("Publisher");
        constant = &obj.AddComponent<Publisher>();
        node = &obj.AddComponent<RewardNode>();
        _constants.push_back(constant);
    }
    // The scene is emptied while the scripted layer and the preferences store are still in place,
    // since the base TearDown takes both away.
    void TearDown() override {
        scene.Clear();
        PublisherFixture::TearDown();
    }
    Engine::Scene scene{"Publisher", 0};
    Publisher* constant = nullptr;
    RewardNode* node = nullptr;
    LogLines log;
};

TEST_F(PublisherTest, TestModeAnswersLocallyWithoutTouchingTheLayerOrTheCache) {
    // Android is on here, so an empty call list can be put down to test mode and not to a missing
    // layer.
    Mode(true, true);
    EXPECT_EQ(constant->getChannel(), "none");
    EXPECT_FALSE(constant->getReward());
    EXPECT_EQ(constant->getAge(), 18);
    EXPECT_EQ(constant->getRuanZhu(), "");
    EXPECT_EQ(constant->getStatus(), 0);
    EXPECT_FALSE(constant->getAdProj());
    EXPECT_EQ(constant->getPlan(), 0);
    constant->changeState(1);
    constant->moreGame();
    constant->clickYS();
    constant->clickKF();
    constant->showTip("x");
    constant->wuchu();
    EXPECT_TRUE(layer->calls.empty());
    EXPECT_EQ(constant->sChannel, "xiaomi");
    // getAge answered 18 above, yet the field still holds 8: a test mode answer is not written to
    // the cache.
    EXPECT_EQ(constant->nAge, 8);
    // The log shows the cached value; the layer-only requests stay silent in test mode.
    EXPECT_EQ(log.Count("getChannel：xiaomi"), 1);
    EXPECT_EQ(log.Count("getAdProjTrue"), 1);
    EXPECT_EQ(log.Count("getReward：True"), 1);
    EXPECT_FALSE(log.Has("clickYS"));
    EXPECT_FALSE(log.Has("clickKF"));
    EXPECT_FALSE(log.Has("showTip"));
    EXPECT_FALSE(log.Has("wuchu"));
}

// With test mode and Android both off, getters return the fields as they stand and layer requests
// end in the log.
TEST_F(PublisherTest, OffAndroidTheCachedValuesAnswer) {
    Mode(false, false);
    // 12 differs from both the test mode answer 18 and the initial 8, so the check below can pass
    // only if the field itself is read.
    constant->nAge = 12;
    EXPECT_EQ(constant->getChannel(), "xiaomi");
    EXPECT_TRUE(constant->getReward());
    EXPECT_EQ(constant->getAge(), 12);
    EXPECT_EQ(constant->getRuanZhu(), "Veltaro");
    constant->changeState(1);
    constant->clickKF();
    EXPECT_TRUE(layer->calls.empty());
    EXPECT_TRUE(log.Has("clickKF"));
}

// The channel is read twice to show that a cached value does not spare the layer call: two reads
// give two getChannel() calls. The first read logs xiaomi and stores vivo, the second logs vivo,
// hence one line of each.
TEST_F(PublisherTest, OnAndroidGettersAskTheLayerEveryTimeAndCache) {
    Mode(false, true);
    layer->texts["getChannel"] = "vivo";
    layer->ints["getAge"] = 16;
    layer->texts["getRuanZhu"] = "Someone";
    EXPECT_EQ(constant->getChannel(), "vivo");
    EXPECT_EQ(constant->getChannel(), "vivo");
    EXPECT_EQ(constant->sChannel, "vivo");
    EXPECT_EQ(log.Count("getChannel：xiaomi"), 1);  // logged before the call, with the old cache
    EXPECT_EQ(log.Count("getChannel：vivo"), 1);
    EXPECT_EQ(constant->getAge(), 16);
    EXPECT_EQ(constant->nAge, 16);
    EXPECT_EQ(constant->getRuanZhu(), "Someone");
    EXPECT_EQ(layer->Count("getChannel()"), 2);
    constant->clickKF();
    // On Android clickKF becomes a dialog request, with title and address passed as two quoted
    // arguments in this order.
    EXPECT_EQ(layer->calls.back(), "openDialog(\"客服邮箱\", \"service@veltaro.example\")");
}

TEST_F(PublisherTest, OpenVideoCompletesAtOnceInTestModeAndOffAndroid) {
    for (bool test : {true, false}) {
        Mode(test, false);
        int runs = 0;
        constant->openVideo([&] { ++runs; });
        EXPECT_EQ(runs, 1) << "test mode " << test;
        // The count is still 1 after the second pass, so a new request takes the place of the
        // earlier listener and does not add to it.
        EXPECT_EQ(constant->rewardEvent.listenerCount(), 1u);
    }
}

// Two requests reach the layer, but the second callback replaces the first. One RewardSuccess
// therefore pays out once, to second, and first stays at 0.
TEST_F(PublisherTest, OnAndroidOnlyTheLatestVideoRequestIsRewarded) {
    Mode(false, true);
    int first = 0, second = 0;
    constant->openVideo([&] { ++first; });
    constant->openVideo([&] { ++second; });
    EXPECT_EQ(layer->Count("openVideo()"), 2);
    EXPECT_EQ(first + second, 0);  // nothing until the layer reports the video finished
    node->RewardSuccess();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(log.Count("RewardSuccess"), 1);
}

// PostRewardSuccess is static and runs no callback itself; it leaves a mark that the next Update
// turns into a reward. The second Update proves that the mark is used up, as otherwise one video
// would pay on every frame.
TEST_F(PublisherTest, AVideoFinishedOnAnotherThreadIsDeliveredByTheNextFrame) {
    Mode(false, true);
    int runs = 0;
    constant->openVideo([&] { ++runs; });
    RewardNode::PostRewardSuccess();
    EXPECT_EQ(runs, 0);
    node->Update();
    EXPECT_EQ(runs, 1);
    node->Update();
    EXPECT_EQ(runs, 1);
}

// The limit lies between 2 and 3: an absent key or 2 lets the request through, 3 and 7 stop it. A
// stopped request is also visible in the log, where its line appears twice and not once.
TEST_F(PublisherTest, ChangeStateStopsOnceAdsAreRemoved) {
    Mode(false, true);
    struct Case {
        int removeAdNum;  // -1: absent
        bool reaches;
    };
    for (Case c : {Case{-1, true}, Case{2, true}, Case{3, false}, Case{7, false}}) {
        // Calls and log lines pile up over the loop, so both are emptied to make the counts belong
        // to one case.
        layer->calls.clear();
        log.lines.clear();
        if (c.removeAdNum < 0)
            Engine::Prefs::DeleteKey("removeAdNum");
        else
            Engine::Prefs::SetInt("removeAdNum", c.removeAdNum);
        constant->changeState(1);
        EXPECT_EQ(layer->Count("changeState(1)"), c.reaches ? 1 : 0) << c.removeAdNum;
        EXPECT_EQ(log.Count("changeState1"), c.reaches ? 1 : 2) << c.removeAdNum;
    }
}

// Neither test mode nor a missing Android layer holds this request back, unlike changeState, which
// both of them silence.
TEST_F(PublisherTest, SetadShowTimeAlwaysReachesTheBridge) {
    for (bool test : {true, false}) {
        Mode(test, false);
        layer->calls.clear();
        constant->SetadShowTime();
        EXPECT_EQ(layer->calls, std::vector<std::string>{"changeADT(100000000)"});
    }
}

TEST_F(PublisherTest, ExitQuitsWithStatusZeroWithoutTheLayerAndAsksTheLayerOnAndroid) {
    for (bool android : {true, false}) {
        Mode(true, android);  // test mode
        constant->exit();
        EXPECT_TRUE(Engine::Application::isQuitRequested());
        EXPECT_EQ(Engine::Application::exitCode(), 0);
        EXPECT_TRUE(layer->calls.empty());
        // The quit request is kept in static state. Without this reset the next pass would find
        // the old request and succeed even if exit did nothing.
        Engine::Application::ResetQuit();
    }
    Mode(false, false);  // desktop: the game owns its exit
    constant->exit();
    EXPECT_TRUE(Engine::Application::isQuitRequested());
    EXPECT_EQ(Engine::Application::exitCode(), 0);
    Engine::Application::ResetQuit();
    Mode(false, true);
    constant->exit();
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    EXPECT_EQ(layer->calls, std::vector<std::string>{"exit()"});
}

// A second Publisher does not take over while the first lives, and it does not inherit the role
// afterwards either: instance becomes null although other is still there. The role goes to the
// next one created, here third.
TEST_F(PublisherTest, TheFirstLiveConstantIsTheInstanceUntilItGoes) {
    ASSERT_EQ(Publisher::instance, constant);
    auto& other = scene.CreateObject("Other").AddComponent<Publisher>();
    EXPECT_EQ(Publisher::instance, constant);
    scene.Find("Publisher")->Destroy();
    // Instance is checked after the end-of-frame pass, which completes the Destroy asked for
    // above.
    scene.RunEndOfFrame();
    EXPECT_EQ(Publisher::instance, nullptr);
    auto& third = scene.CreateObject("Third").AddComponent<Publisher>();
    EXPECT_EQ(Publisher::instance, &third);
    (void)other;
    // With no live Publisher a late reward is dropped with a warning, not a crash.
    scene.Find("Third")->Destroy();
    scene.RunEndOfFrame();
    auto& lone = scene.CreateObject("Lone").AddComponent<RewardNode>();
    Publisher::instance = nullptr;
    lone.RewardSuccess();
    EXPECT_TRUE(log.Has("no live Publisher"));
}

// An empty setting counts as off. Reload comes after each SetSetting so that Get and newly created
// components see the new value; isTest is taken over when a component is added.
TEST_F(PublisherTest, APlayersBuildIsNotInTestModeUnlessAsked) {
    Engine::Application::SetSetting("publisher-test", "");
    PublisherSettings::Reload();
    EXPECT_FALSE(PublisherSettings::Get().isTest);
    EXPECT_FALSE(scene.CreateObject("Default").AddComponent<Publisher>().isTest);
    Engine::Application::SetSetting("publisher-test", "on");
    PublisherSettings::Reload();
    EXPECT_TRUE(scene.CreateObject("Asked").AddComponent<Publisher>().isTest);
}

TEST_F(PublisherTest, DeploymentSettingsChooseTestModeAndChannel) {
    Engine::Application::SetSetting("channel", "vivo");
    Engine::Application::SetSetting("publisher-test", "off");
    PublisherSettings::Reload();
    auto& c = scene.CreateObject("Configured").AddComponent<Publisher>();
    EXPECT_FALSE(c.isTest);
    EXPECT_EQ(c.sChannel, "vivo");
    // Set directly and not through Mode, because Mode would change isTest on the fixture's
    // constant and leave this component as it is.
    layer->android = false;
    EXPECT_EQ(c.getChannel(), "vivo");
}

}  // namespace

namespace {

// Cash is written anew in each pass. With debug false the key must survive, with debug true it
// must be gone, which is why the expected value is !debug.
TEST_F(PublisherTest, DeleteKeyErasesSavedDataOnlyInDevelopmentBuilds) {
    for (bool debug : {false, true}) {
        Engine::Application::SetDevelopmentBuild(debug);
        Engine::Prefs::SetInt("Cash", 1200);
        Engine::Input::BeginFrame();
        Engine::Input::PushKey(Engine::Key::Delete);
        node->Update();
        EXPECT_EQ(Engine::Prefs::HasKey("Cash"), !debug) << "development build " << debug;
    }
    // Input state is static, so a new frame is begun to keep this Delete press from reaching a
    // later test.
    Engine::Input::BeginFrame();
}

}  // namespace

#include "publisher/PrivacyConsentPanel.h"
using namespace Game::Publishing;

namespace {

TEST(UserAgreement, OnlyHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    for (Case c : {Case{"https://veltaro.example/terms", true}, Case{"http://veltaro.example/terms", false},
                   Case{"", false}, Case{"https://", false}, Case{"file:///etc/passwd", false},
                   Case{"javascript:alert(1)", false}, Case{"HTTPS://veltaro.example", false}})
        EXPECT_EQ(PrivacyConsentPanel::IsAgreementUrl(c.url), c.opens) << c.url;
}

}  // namespace
