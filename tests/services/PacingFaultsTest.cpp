// Interstitial pacing and the banner over a network whose ads close later, as real ones do: the interval
// starts when the ad closes, and the banner is hidden before it is created.
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "core/Callback.h"
#include "engine/platform/DateTime.h"
#include "game/Domain/TickDate.h"
#include "game/Managers/GameManager.h"
#include "services/Ads/AdsManager.h"
#include "services/Ads/GoogleAdMobProxy.h"
#include "services/Analytics/GameAnalyticManager.h"
#include "services/Analytics/GameAnalyticsModule.h"
#include "services/Interstitial/InterstitialAdsModule.h"

using namespace ServicesTesting;
using Game::Services::GoogleAdMobProxy;

namespace {

// Runs the AdMob proxy over the scripted network, whose show requests are only recorded. The test
// plays the rest of an ad's life itself through the listener. One level lasts for the whole test,
// so the modules are plain members.
class PacingFaults : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        config.InterstitialRateInSeconds = 60;
        config.AdsProvider = Game::Config::AdsProviderType::AdMob;
        // Must come before ads.Initialize, which already sends banner requests with the unit
        // chosen here. The expected ids in the tests are the Android test ones.
        Engine::Application::SetDevelopmentBuild(true);  // the network's sample units
        GoogleAdMobProxy::OverridePlatform(GoogleAdMobProxy::Platform::Android);
        context.Install({&ads, &analyticsManager});
        injector.Inject(&ads);
        ads.Initialize(config);
        // This is a development build, so without the switch the analytics manager would stay
        // inactive and nothing would be recorded.
        config.SendEventsFromDebugBuild = true;
        analyticsManager.Initialize(config);
        gameManager = std::make_unique<Game::Managers::GameManager>(config);
        // Any level but 0 would do, since level 0 gets no interstitials.
        gameManager->Model->Level = 2;
        context.Install({gameManager.get()});
        injector.Inject(&pacing);
        pacing.Initialize();
        injector.Inject(&analyticsModule);
        analyticsModule.Initialize();
    }
    void TearDown() override {
        analyticsModule.Dispose();
        pacing.Dispose();
        ads.Dispose();
        // The platform override and the build flag are static and would otherwise leak into the
        // tests that follow.
        GoogleAdMobProxy::OverridePlatform(std::nullopt);
        Engine::Application::SetDevelopmentBuild(false);
        ServicesFixture::TearDown();
    }
    // Positive while the stored time lies ahead. A missing or unreadable time gives -1e9, far from
    // any expected value, so a comparison fails plainly instead of an empty result being
    // dereferenced.
    double StoredSecondsFromNow() {
        auto stored = Game::Domain::TickDate::Parse(Engine::Prefs::GetString("showInt"));
        return stored ? stored->SecondsSince(Engine::DateTime::Now()) : -1e9;
    }

    Game::Services::AdsManager ads;
    Game::Services::GameAnalyticManager analyticsManager;
    std::unique_ptr<Game::Managers::GameManager> gameManager;
    Game::Services::InterstitialAdsModule pacing;
    Game::Services::GameAnalyticsModule analyticsModule;
    // The unit that interstitial requests carry under this set-up, and the one the test must name
    // when it reports an ad's events back.
    const std::string kUnit = GoogleAdMobProxy::_interstitialIDAndroidTest;
};

// Asked for at T and closed at T+20, the ad stores T+80. At T+79 a request is refused with 1 s to
// go; at T+81 it goes through.
TEST_F(PacingFaults, TheIntervalStartsWhenTheAdClosesNotWhenItIsAskedFor) {
    gameManager->FireTryToShowInt();
    EXPECT_EQ(network->Count("ShowInterstitial " + kUnit), 1);
    EXPECT_FALSE(Engine::Prefs::HasKey("showInt"));  // still open
    backend.AdvanceClocks(20);
    // The network reports the opening and then the close, and the analytics record keeps that
    // order.
    network->listener->OnInterstitialDisplayedEvent(kUnit);
    network->listener->OnInterstitialHiddenEvent(kUnit);
    ASSERT_TRUE(Engine::Prefs::HasKey("showInt"));
    EXPECT_NEAR(StoredSecondsFromNow(), 60, 0.01);  // from the close, 20 s after the request
    EXPECT_EQ(*analytics, (std::vector<std::string>{"shown", "watched"}));

    // Within the interval nothing is asked for; past it the next level end asks again.
    backend.AdvanceClocks(59);
    gameManager->FireTryToShowInt();
    // Count matches the start of a call, so leaving out the unit counts interstitial requests for
    // whichever unit.
    EXPECT_EQ(network->Count("ShowInterstitial"), 1);
    backend.AdvanceClocks(2);
    gameManager->FireTryToShowInt();
    EXPECT_EQ(network->Count("ShowInterstitial"), 2);
}

// Without a close no time is stored, and an open ad does not block the next request. The second
// one therefore goes out after 5 s, well inside the 60 s interval.
TEST_F(PacingFaults, AnAdThatNeverClosesLeavesTheNextLevelEndFreeToAskAgain) {
    gameManager->FireTryToShowInt();
    backend.AdvanceClocks(5);
    gameManager->FireTryToShowInt();
    EXPECT_EQ(network->Count("ShowInterstitial"), 2);
    EXPECT_FALSE(Engine::Prefs::HasKey("showInt"));
}

// The time is written directly, so no ad has to run first. The check includes its boundary: a
// request is refused while now is before the stored time and passes once they are equal.
TEST_F(PacingFaults, TheStoredTimeIsNotReadAsPassedWhenItLiesAhead) {
    Game::Domain::TickDate::SaveDate("showInt", Engine::DateTime::Now().AddSeconds(1));
    gameManager->FireTryToShowInt();
    EXPECT_EQ(network->Count("ShowInterstitial"), 0);
    backend.AdvanceClocks(1);  // exactly the stored time: allowed
    gameManager->FireTryToShowInt();
    EXPECT_EQ(network->Count("ShowInterstitial"), 1);
}

// The three calls were made during SetUp. Filtering by "Banner" drops the start and load requests,
// so only the order among the banner calls is fixed here.
TEST_F(PacingFaults, TheBannerIsHiddenBeforeItIsCreatedThenShown) {
    const std::string banner = GoogleAdMobProxy::_bannerIDAndroidTest;
    std::vector<std::string> bannerCalls;
    for (auto& c : network->calls)
        if (c.find("Banner") != std::string::npos) bannerCalls.push_back(c);
    EXPECT_EQ(bannerCalls, (std::vector<std::string>{"HideBanner " + banner, "CreateBanner " + banner,
                                                     "ShowBanner " + banner}));
    ads.HideBanner();
    EXPECT_EQ(network->calls.back(), "HideBanner " + banner);
    // The script leaves rewardedLoads unset, so no rewarded ad has reported itself loaded, yet the
    // request still reaches the network.
    ads.ShowRewarded();
    EXPECT_EQ(network->calls.back(), "ShowRewarded " + std::string(GoogleAdMobProxy::_rewardedIDAndroidTest));
}

// SetUp has already shown the banner once, so counts are compared with that start value. Either
// condition alone stops a show, and both are checked at each call: once they are lifted, the next
// call goes through.
TEST_F(PacingFaults, AdFreeStopsTheBannerAtTheNextShowAndInactiveManagersShowNone) {
    const int shown = network->Count("ShowBanner");
    ads.SetIsNoAds(true);
    ads.ShowBanner();
    EXPECT_EQ(network->Count("ShowBanner"), shown);
    ads.SetIsNoAds(false);
    ads.IsActive = false;
    ads.ShowBanner();
    EXPECT_EQ(network->Count("ShowBanner"), shown);
    ads.IsActive = true;
    ads.ShowBanner();
    EXPECT_EQ(network->Count("ShowBanner"), shown + 1);
}

}  // namespace

namespace {

// Reports from the network and custom events both pass through managers that are still active, so
// an empty record shows that the disposed module was their only way to the analytics service.
TEST_F(PacingFaults, ALevelsAnalyticsStopListeningWhenTheLevelEnds) {
    analyticsModule.Dispose();
    network->listener->OnInterstitialDisplayedEvent(kUnit);
    network->listener->OnInterstitialHiddenEvent(kUnit);
    analyticsManager.FireSendCustomEvent("tutorial_step_0");
    EXPECT_TRUE(analytics->empty());
    analyticsModule.Initialize();  // TearDown disposes it again
}

}  // namespace
