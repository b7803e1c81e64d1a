// The health, start and shop screens played on the headless backend, from their authored scenes.
#include <gtest/gtest.h>

#include "PublisherSceneFixture.h"
#include "PublisherTestSupport.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/Domain/Wallet.h"
#include "publisher/LocalizationManager.h"
#include "publisher/MusicManager.h"
#include "publisher/PublisherButton.h"
#include "publisher/PublisherShopPanel.h"
using namespace Game::Publishing;

using namespace PublisherTesting;

namespace {

// Gives the screen tests a suite name of their own over the shared fixture.
class PublisherScreens : public PublisherSceneFixture {};

// Path prefixes of the two cards; both end in a slash so that a child's name can be appended.
const std::string kCard = "Canvas/PrivacyPanel/Card/";
const std::string kShop = "Canvas/ShopPanel/Card/";

TEST_F(PublisherScreens, TestModeSkipsTheNoticeAndStartsInChinese) {
    Engine::Prefs::SetString("lang", "en");  // the last run's choice does not survive a start
    Load("health");                          // no notice: the start scene follows the first frame
    EXPECT_EQ(SceneName(), "Start");
    EXPECT_EQ(Engine::Prefs::GetString("lang"), "zh");
    // The start scene has only just become active, so it gets a frame of its own before its label
    // is read.
    Step();
    EXPECT_EQ(TextOf("Canvas/StartButton/Label"), "开始游戏");
}

TEST_F(PublisherScreens, ANoticeChannelShowsTheRightsHolderForThreeSeconds) {
    Deploy("vivo", "off");
    Load("health");
    EXPECT_TRUE(Shown("Canvas/Notice"));
    EXPECT_EQ(TextOf("Canvas/Notice/Inset/Agency"), "著作权人：Veltaro");
    EXPECT_EQ(Engine::Prefs::GetString("lang"), "zh");
    // Load has already played one frame, so this makes 175, just short of the 180 that three
    // seconds take at 60 frames a second. The next 0.2 seconds bring it to 187, safely past the
    // change.
    StepSeconds(2.9f);
    EXPECT_EQ(SceneName(), "health");
    StepSeconds(0.2f);
    EXPECT_EQ(SceneName(), "Start");
}

TEST_F(PublisherScreens, OverseasSkipsTheNoticeAndSpeaksEnglish) {
    // The same start that sets "zh" in the two tests above must set "en" for this channel.
    Deploy("overseas", "off");
    Load("health");
    EXPECT_EQ(SceneName(), "Start");
    EXPECT_EQ(Engine::Prefs::GetString("lang"), "en");
    Step();
    EXPECT_EQ(TextOf("Canvas/StartButton/Label"), "PLAY");
    EXPECT_EQ(TextOf(kCard + "Agree/Label"), "AGREE");
}

// Plays the start screen once per channel and platform and compares every button with the table.
// The bool columns follow the order in the struct, so a new button needs a column here, a value in
// each row and a check below.
TEST_F(PublisherScreens, PublisherButtonsFollowTheChannel) {
    struct Case {
        const char* channel;
        const char* test;
        bool android;
        bool moreGame, privacy, service, exit, age, lang, reward;
    };
    // On Android with test mode off the channels differ in single buttons: only oppo offers more
    // games, only hw offers the language, hw lacks the service link, and overseas lacks both
    // policy links and the age rating.
    const Case cases[] = {
        {"", "on", true, false, false, false, true, true, false,
         false},  // test mode: channel "none", no reward
        {"oppo", "off", true, true, true, true, true, true, false, true},
        {"vivo", "off", true, false, true, true, true, true, false, true},
        {"hw", "off", true, false, true, false, true, true, true, true},
        {"overseas", "off", true, false, false, false, true, false, false, true},
        // Desktop has none of the layer's pages: only what works here (exit, the age rating) is offered.
        {"oppo", "off", false, false, false, false, true, true, false, false},
        {"", "", false, false, false, false, true, true, false, false},  // a player's default build
    };
    for (const Case& c : cases) {
        // Settings and layer answers are both in place before Load, because the buttons decide
        // whether to show as the scene starts.
        Deploy(c.channel, c.test);
        layer->android = c.android;
        layer->texts["getChannel"] = c.channel;
        // Granted in every case, so where the reward button is hidden the cause is test mode or
        // the desktop, not the layer's refusal.
        layer->bools["getReward"] = true;
        Load("Start");
        SCOPED_TRACE(std::string(c.channel) + (c.android ? " android" : " desktop") + " test=" + c.test);
        EXPECT_EQ(Shown("Canvas/Bottom/MoreGame"), c.moreGame);
        EXPECT_EQ(Shown("Canvas/Bottom/Privacy"), c.privacy);
        EXPECT_EQ(Shown("Canvas/Bottom/Service"), c.service);
        EXPECT_EQ(Shown("Canvas/Bottom/Exit"), c.exit);
        EXPECT_EQ(Shown("Canvas/Age"), c.age);
        EXPECT_EQ(Shown("Canvas/Lang"), c.lang);
        EXPECT_EQ(Shown("Canvas/Reward"), c.reward);
        // The interstitial buttons are the layer's: shown only where it answers.
        const bool layerAnswers = c.android && std::string(c.test) == "off";
        // The shop panel is still closed, so these buttons are never active in the hierarchy here;
        // their own flag is what the channel rule sets.
        EXPECT_EQ(Find(kShop + "AdButtons/Ad1").activeSelf(), layerAnswers);
        EXPECT_EQ(Find(kShop + "AdButtons/Ad2").activeSelf(), layerAnswers);
    }
}

// The picture is compared with the sprite loaded from the path named after the age, so the age and
// the file name have to agree.
TEST_F(PublisherScreens, TheAgeButtonShowsThePictureOfTheAge) {
    Load("Start");  // test mode: age 18
    auto* image = Find("Canvas/Age").GetComponent<Engine::Image>();
    EXPECT_EQ(image->sprite(), Engine::Resources::Load<Engine::Sprite>("My/Textrues/18"));
}

TEST_F(PublisherScreens, PrivacyPanelWindowsAndRefusal) {
    Load("Start");
    // Each link opens its own window and each window's button closes it again, leaving the card
    // free for the next tap.
    Tap(kCard + "PolicyLink");
    EXPECT_TRUE(Shown("Canvas/PrivacyPolicyWindow"));
    Tap("Canvas/PrivacyPolicyWindow/Card/OK");
    EXPECT_FALSE(Shown("Canvas/PrivacyPolicyWindow"));
    Tap(kCard + "ListLink");
    EXPECT_TRUE(Shown("Canvas/DataListWindow"));
    Tap("Canvas/DataListWindow/Card/Close");
    EXPECT_FALSE(Shown("Canvas/DataListWindow"));
    Tap(kCard + "AgreementLink");
    EXPECT_TRUE(log.Has("OpenURL: https://"));
    // Checked before the refusal, so the quit request below can come only from the Decline button
    // and not from an earlier link.
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    Tap(kCard + "Decline");
    EXPECT_TRUE(Engine::Application::isQuitRequested());
}

TEST_F(PublisherScreens, AcceptingHidesThePanelAndStartLoadsTheGame) {
    Load("Start");
    Tap("Canvas/StartButton");  // covered by the panel: the game does not start
    EXPECT_EQ(SceneName(), "Start");
    // Loaded again for a fresh panel and runtime, so nothing of the covered tap carries over.
    Load("Start");
    Tap(kCard + "Agree");
    EXPECT_FALSE(Shown("Canvas/PrivacyPanel"));
    EXPECT_FALSE(Engine::Prefs::HasKey("privacy"));  // consent is not remembered
    // An empty scene stands under the game's name, so the test sees the scene change without
    // building the whole level.
    Engine::SceneManager::Register("Gameplay", [](Engine::Scene&) {});
    Tap("Canvas/StartButton");
    EXPECT_EQ(SceneName(), "Gameplay");
}

// Follows the remove-ads offer from 0/3 to 3/3. No channel is deployed, so this is test mode,
// where a watched video counts at once without asking the layer.
TEST_F(PublisherScreens, ThreeVideosRemoveTheAdsOnce) {
    Load("Start");
    Tap(kCard + "Agree");
    EXPECT_FALSE(Shown("Canvas/ShopPanel"));  // set up, then hidden
    Tap("Canvas/ShopButton");
    ASSERT_TRUE(Shown("Canvas/ShopPanel"));
    EXPECT_EQ(TextOf(kShop + "RemoveAd/Counter/Text"), "0/3");
    EXPECT_EQ(TextOf(kShop + "Cash/Amount"), "800");
    for (const char* expected : {"1/3", "2/3"}) {
        Tap(kShop + "RemoveAd/Watch");
        EXPECT_EQ(TextOf(kShop + "RemoveAd/Counter/Text"), expected);
        EXPECT_TRUE(Shown(kShop + "RemoveAd"));
    }
    // The first two videos only raise the counter; the layer hears nothing until the third.
    EXPECT_TRUE(layer->calls.empty());
    Tap(kShop + "RemoveAd/Watch");
    EXPECT_EQ(TextOf(kShop + "RemoveAd/Counter/Text"), "3/3");
    // Reaching three sends this one call and hides the offer.
    EXPECT_EQ(layer->calls, std::vector<std::string>{"changeADT(100000000)"});
    EXPECT_FALSE(Shown(kShop + "RemoveAd"));
    // Called directly, since the button that would do it is now hidden. The count stays at 3 and
    // no second call goes out.
    PublisherShopPanel::instance->RemoveAdsWithVideo();  // a fourth request does nothing
    EXPECT_EQ(Engine::Prefs::GetInt("removeAdNum"), 3);
    EXPECT_EQ(layer->calls.size(), 1u);

    // Reopened later, the offer stays hidden.
    Tap(kShop + "Close");
    Tap("Canvas/ShopButton");
    EXPECT_FALSE(Shown(kShop + "RemoveAd"));
}

TEST_F(PublisherScreens, CashVideosAddFourHundredEach) {
    Load("Start");
    Tap(kCard + "Agree");
    Tap("Canvas/ShopButton");
    // The balance starts at 800, so two videos give 800 + 400 = 1200 and 1200 + 400 = 1600.
    for (const char* expected : {"1200", "1600"}) {
        Tap(kShop + "GetMoney/Watch");
        EXPECT_EQ(TextOf(kShop + "Cash/Amount"), expected);
    }
    // The videos pay into the one balance the game spends from.
    EXPECT_EQ(Game::Domain::Wallet::Balance(), 1600);
    // A change made anywhere else shows on the panel at once too.
    ASSERT_TRUE(Game::Domain::Wallet::TryDebit(200));
    // No frame is stepped after the debit, so the panel must update from the wallet's change
    // itself: 1600 - 200 = 1400.
    EXPECT_EQ(TextOf(kShop + "Cash/Amount"), "1400");
}

TEST_F(PublisherScreens, InterstitialButtonsAskTheLayerUntilAdsAreRemoved) {
    // The interstitial buttons exist only where the layer answers, which takes Android with test
    // mode off.
    Deploy("oppo", "off");
    layer->android = true;
    layer->texts["getChannel"] = "oppo";
    Load("Start");
    Tap(kCard + "Agree");
    Tap("Canvas/ShopButton");
    Tap(kShop + "AdButtons/Ad1");
    EXPECT_EQ(layer->Count("changeState(1)"), 1);
    // Three watched videos are stored directly as the count that removes the ads. The panel is
    // already open, so the button has to read the stored count when tapped, not when the shop was
    // set up.
    Engine::Prefs::SetInt("removeAdNum", 3);
    Tap(kShop + "AdButtons/Ad2");
    // Still 1 from the first button: the second tap sent no request.
    EXPECT_EQ(layer->Count("changeState(1)"), 1);
}

TEST_F(PublisherScreens, MusicSwitchSetsTheMasterVolumeWithinAFrame) {
    Engine::Prefs::SetInt("music", 0);
    Load("Start");
    EXPECT_EQ(Engine::Audio::masterVolume(), 0.0f);
    EXPECT_FALSE(Shown("Canvas/Music/On"));
    EXPECT_TRUE(Shown("Canvas/Music/Off"));
    // Writing the switch and applying it are separate steps; the volume and the pictures are
    // checked after the next frame.
    Find("Canvas/Music").GetComponent<MusicManager>()->setMusic(1);
    Step();
    EXPECT_EQ(Engine::Audio::masterVolume(), 1.0f);
    EXPECT_TRUE(Shown("Canvas/Music/On"));
    Tap(kCard + "Agree");
    // The On picture shows the present state and is itself the button, so tapping it turns the
    // music off.
    Tap("Canvas/Music/On");
    Step();
    EXPECT_EQ(Engine::Prefs::GetInt("music"), 0);
    EXPECT_EQ(Engine::Audio::masterVolume(), 0.0f);
    Engine::Audio::SetMasterVolume(1.0f);
}

// Starts in Chinese, goes to English and back, and checks the stored value, the label and the
// button's own picture along the way.
TEST_F(PublisherScreens, LanguageButtonTogglesAndTextsFollow) {
    // Of the channels tested here, hw is the one that shows the language button.
    Deploy("hw", "off");
    Load("Start");
    Tap(kCard + "Agree");
    ASSERT_TRUE(Shown("Canvas/Lang"));
    // The pointer stays usable through the toggles because the scene is not loaded again.
    auto* picture = Find("Canvas/Lang").GetComponent<Engine::Image>();
    EXPECT_EQ(picture->sprite(), Engine::Resources::Load<Engine::Sprite>("My/Textrues/LangZh"));
    Tap("Canvas/Lang");
    EXPECT_EQ(Engine::Prefs::GetString("lang"), "en");
    // The stored language changes within the tap; the label and picture are given one more frame
    // to follow.
    Step();
    EXPECT_EQ(TextOf("Canvas/StartButton/Label"), "PLAY");
    EXPECT_EQ(picture->sprite(), Engine::Resources::Load<Engine::Sprite>("My/Textrues/LangEn"));
    Tap("Canvas/Lang");
    EXPECT_EQ(Engine::Prefs::GetString("lang"), "zh");
    EXPECT_EQ(TextOf("Canvas/StartButton/Label"), "开始游戏");

    // From "en" or nothing the toggle goes to Chinese.
    auto* mgr = Find("Canvas/Lang").GetComponent<PublisherButton>();
    // Only a stored "zh" leads to "en"; every other value tried here, including a missing key,
    // leads to "zh".
    for (bool absent : {false, true}) {
        if (absent)
            Engine::Prefs::DeleteKey("lang");
        else
            Engine::Prefs::SetString("lang", "en");
        // Called directly, so the result depends on the stored value alone and not on where the
        // button is on screen.
        mgr->changeLang();
        EXPECT_EQ(Engine::Prefs::GetString("lang"), "zh");
    }
}

}  // namespace
