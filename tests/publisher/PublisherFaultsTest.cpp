// Publisher behaviours that one-line slips would break unnoticed: the music switch's accepted values, the
// bridge's cached switches, the remove-ads counter and the buttons' channel rules.
#include <gtest/gtest.h>

#include <functional>

#include "PublisherSceneFixture.h"
#include "PublisherTestSupport.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ObjectTreeLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "publisher/LocalizationManager.h"
#include "publisher/MusicManager.h"
#include "publisher/Publisher.h"
#include "support/AuthoringCheck.h"
using namespace Game::Publishing;

using namespace PublisherTesting;

namespace {

// Adds nothing to the shared scene fixture; it only gives these tests their own suite name.
class PublisherFaults : public PublisherSceneFixture {};

// The stored value is tried from both sides, because each side catches a different slip. Starting
// from on, 2 and -1 would expose a rule that treats everything but 1 as off; starting from off, 2
// and 5 would expose one that treats everything but 0 as on.
TEST_F(PublisherFaults, MusicValuesOtherThanZeroAndOneChangeNothing) {
    Load("Start");
    ASSERT_EQ(Engine::Prefs::GetInt("music"), 1);  // created on
    EXPECT_EQ(Engine::Audio::masterVolume(), 1.0f);
    EXPECT_TRUE(Shown("Canvas/Music/On"));
    EXPECT_FALSE(Shown("Canvas/Music/Off"));
    for (int odd : {2, -1}) {
        SCOPED_TRACE(odd);
        Engine::Prefs::SetInt("music", odd);
        // The switch picks the stored value up while frames run, so a wrong reaction needs frames
        // in which to show itself.
        Step(2);
        EXPECT_EQ(Engine::Audio::masterVolume(), 1.0f);
        EXPECT_TRUE(Shown("Canvas/Music/On"));
        EXPECT_FALSE(Shown("Canvas/Music/Off"));
    }
    Engine::Prefs::SetInt("music", 0);
    Step();
    for (int odd : {2, 5}) {
        Engine::Prefs::SetInt("music", odd);
        Step(2);
        EXPECT_EQ(Engine::Audio::masterVolume(), 0.0f);
        EXPECT_FALSE(Shown("Canvas/Music/On"));
        EXPECT_TRUE(Shown("Canvas/Music/Off"));
    }
}

TEST_F(PublisherFaults, LocalisedPicturesShowTheStoredLanguageFromTheFirstFrame) {
    Deploy("hw", "off");  // the language button is shown
    // Stored before the scene loads, and Load runs just one frame, so a picture that started in
    // Chinese and changed later would fail here.
    Engine::Prefs::SetString("lang", "en");
    Load("Start");
    EXPECT_EQ(Find("Canvas/Lang").GetComponent<Engine::Image>()->sprite(),
              Engine::Resources::Load<Engine::Sprite>("My/Textrues/LangEn"));
}

TEST_F(PublisherFaults, AStoredMusicChoiceIsKeptAtStart) {
    // A start without a stored value creates 1, so a start that wrote its default every time would
    // turn this 0 back on.
    Engine::Prefs::SetInt("music", 0);
    Load("Start");
    EXPECT_EQ(Engine::Prefs::GetInt("music"), 0);
    EXPECT_EQ(Engine::Audio::masterVolume(), 0.0f);
}

// Only the button authored with the reward action asks the layer for a video; the other publisher buttons
// of the start screen (language, age) do not.
TEST_F(PublisherFaults, OnlyTheRewardButtonOpensAVideo) {
    Deploy("hw", "off");
    // The reward button is shown only where the layer answers and grants the reward, so all of
    // these must be set before the scene loads.
    layer->android = true;
    layer->texts["getChannel"] = "hw";
    layer->bools["getReward"] = true;
    Load("Start");
    // The privacy panel covers the screen and would take the taps meant for the buttons beneath
    // it.
    Tap("Canvas/PrivacyPanel/Card/Agree");
    ASSERT_TRUE(Shown("Canvas/Reward"));
    ASSERT_TRUE(Shown("Canvas/Lang"));
    ASSERT_TRUE(Shown("Canvas/Age"));
    Tap("Canvas/Lang");
    Tap("Canvas/Age");
    // The buttons were asserted to be visible first, so a count of zero means they were tapped and
    // did not ask, not that the taps missed.
    EXPECT_EQ(layer->Count("openVideo()"), 0);
    Tap("Canvas/Reward");
    EXPECT_EQ(layer->Count("openVideo()"), 1);
}

}  // namespace

// Each component type is checked with no fields authored, and the result names the fields it
// cannot do without. An empty list means the component may be authored bare.
TEST(PublisherAuthoring, EveryComponentNamesTheObjectsItNeeds) {
    using Fields = std::vector<std::string>;
    // The lists are compared in order, so a new field has to go where the check reports it:
    // capitals come before small letters, as in NextScene before health.
    const std::pair<const char*, Fields> cases[] = {
        {"MusicManager", {"music_off", "music_on"}},
        {"PublisherShopPanel", {"cashText", "removeAdObj", "removeAdText"}},
        {"Health", {"NextScene", "health"}},
        {"PublisherButton", {"name"}},
        {"PrivacyConsentPanel", {"DataListWindow", "PrivacyPanel", "PrivacyPolicyWindow"}},
        {"PrivacyPolicyButton", {"window"}},
        {"LocalizationText", {"key"}},
        {"Publisher", {}},
        {"RewardNode", {}},
        {"StartGameButton", {}},
    };
    for (const auto& [type, fields] : cases) EXPECT_EQ(TestSupport::MissingFields(type), fields) << type;
    EXPECT_EQ(TestSupport::MissingFields("LocalizationImage"),
              Fields{"zh"});  // an asset: the check stops there
    // With a usable zh picture supplied the check gets past it and reports the next gap.
    EXPECT_EQ(TestSupport::MissingFields("LocalizationImage", {{"zh", "My/Textrues/LangZh"}}), Fields{"en"});
}

namespace {

// Sets up a bare scene with one Publisher and no runtime, so requests can be made on the component
// directly, without buttons or frames.
class BridgeFaults : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        constant = &scene.CreateObject("Publisher").AddComponent<Publisher>();
        _constants.push_back(constant);
    }
    void TearDown() override {
        // The scene is a member and would otherwise outlive the base TearDown, so its components
        // are removed while the base fixture's set-up is still in place.
        scene.Clear();
        PublisherFixture::TearDown();
    }
    Engine::Scene scene{"Bridge", 0};
    Publisher* constant = nullptr;
    LogLines log;
};

TEST_F(BridgeFaults, TheFirstBridgeSaysItStartedAndBecomesTheInstance) {
    // The log is a member and was already listening when SetUp added the first bridge, so only the
    // increase from here on is measured.
    const int before = log.Count("Constant Start");
    auto& second = scene.CreateObject("Second").AddComponent<Publisher>();
    EXPECT_EQ(log.Count("Constant Start"), before + 1);
    // A later bridge does not take over: the instance is still the one made in SetUp.
    EXPECT_EQ(Publisher::instance, constant);
    EXPECT_NE(&second, constant);
}

TEST_F(BridgeFaults, EveryRequestWritesItsLineAndOnAndroidReachesTheLayer) {
    Mode(false, true);
    // The answers differ from the values the bridge starts with, so a getter that returned its own
    // cached value would be noticed.
    layer->ints["getPlan"] = 4;
    layer->ints["getStatus"] = 2;
    layer->bools["getAdProj"] = false;
    const std::function<void()> requests[] = {
        [&] { EXPECT_EQ(constant->getPlan(), 4); },
        [&] { EXPECT_EQ(constant->getStatus(), 2); },
        [&] { EXPECT_FALSE(constant->getAdProj()); },
        [&] { constant->moreGame(); },
        [&] { constant->clickYS(); },
        [&] { constant->showTip("hi"); },
        [&] { constant->wuchu(); },
        [&] { constant->changeState(2); },
    };
    for (auto& r : requests) r();
    // The whole list is compared, so a missing, extra or reordered call to the layer fails as
    // well.
    EXPECT_EQ(layer->calls,
              (std::vector<std::string>{"getPlan()", "getStatus()", "getAdProj()", "moreGame()", "clickYS()",
                                        "showTip(\"hi\")", "wuchu()", "changeState(2)"}));
    // The getters log the value held before the layer answered: getPlan writes "getPlan0" and then
    // returns 4.
    for (const char* line : {"getPlan0", "getStatus0", "getAdProjTrue", "moreGame", "clickYS", "showTip：hi",
                             "wuchu", "changeState2"})
        EXPECT_EQ(log.Count(line), 1) << line;
    // The layer's answers are kept.
    EXPECT_EQ(constant->nPlan, 4);
    EXPECT_EQ(constant->nStatus, 2);
    EXPECT_FALSE(constant->bAdProj);
    Mode(false, false);
    EXPECT_EQ(constant->getPlan(), 4);
    EXPECT_EQ(constant->getStatus(), 2);
}

TEST_F(BridgeFaults, TheSceneSetsTheSwitchesAndTheirCachedValues) {
    // The authored values are unlike a new bridge's, which starts with plan 0, status 0 and
    // bAdProj true, so a field the loader skipped would show.
    const auto tree =
        nlohmann::json::parse(R"({"name": "P", "components": [{"type": "Publisher", "isTest": false,
        "nStatus": 3, "bAdProj": false, "bReward": false, "nPlan": 5, "sChannel": "vivo", "nAge": 12}]})");
    auto& object = Engine::ObjectTreeLoader::BuildTree(tree, "Bridge.json", scene, nullptr);
    // Taken from the built object and not from Publisher::instance, which is still the bridge made
    // in SetUp.
    auto* authored = object.GetComponent<Publisher>();
    ASSERT_TRUE(authored);
    layer->android = false;  // off Android the cached values answer
    EXPECT_EQ(authored->getStatus(), 3);
    EXPECT_FALSE(authored->getAdProj());
    EXPECT_FALSE(authored->getReward());
    EXPECT_EQ(authored->getPlan(), 5);
    EXPECT_EQ(authored->getChannel(), "vivo");
    EXPECT_EQ(authored->getAge(), 12);
}

}  // namespace
