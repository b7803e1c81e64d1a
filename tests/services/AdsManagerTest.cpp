/*
 * Checks AdsManager from the outside, with each proxy behind it: which one the config selects,
 * which requests the ad-free state blocks and how failures are kept from the caller. Requests go
 * from the manager through its proxy to a recording network or, with the fake proxy, to the
 * publisher's video. Reports come back through the network's listener and end in the manager's
 * events, which the fixture counts. Loads are not requested directly but put on a schedule that a
 * pass after each frame works off, so tests move time on with Frame.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "ServicesTestSupport.h"
#include "core/Callback.h"
#include "publisher/RewardNode.h"
#include "services/Ads/AdsManager.h"
#include "services/Ads/AppLovinAdsProxy.h"
#include "services/Ads/FakeAdsProxy.h"
#include "services/Ads/GoogleAdMobProxy.h"
using namespace Game::Core;
using namespace Game::Publishing;

using namespace ServicesTesting;
using Game::Config::AdsProviderType;
using Game::Services::AdsManager;
using Game::Services::GoogleAdMobProxy;

namespace {

// Handlers are in place before Start, and each test picks its provider. The counters show what the
// game would see, network->calls what the ad network was asked.
class AdsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Injected(ads);
        ads.ON_INTERSTITIAL_WATCHED.Add(Callback([this] { ++interstitialsWatched; }));
        ads.ON_INTERSTITIAL_SHOW.Add(Callback([this] { ++interstitialsShown; }));
        ads.ON_REWARDED_WATCHED.Add(Callback([this] { ++rewardedWatched; }));
    }
    void TearDown() override {
        // Tests that never start a provider have no proxy, and there is then nothing to dispose.
        if (ads.Proxy()) ads.Dispose();
        GoogleAdMobProxy::OverridePlatform(std::nullopt);
        Engine::Application::SetDevelopmentBuild(false);
        ServicesFixture::TearDown();
    }
    void Start(AdsProviderType provider) {
        config.AdsProvider = provider;
        ads.Initialize(config);
    }
    // The cast to a reference throws if another proxy is active, so a wrong selection fails the
    // test at once. The same holds for AdMob.
    Game::Services::FakeAdsProxy& Fake() { return dynamic_cast<Game::Services::FakeAdsProxy&>(*ads.Proxy()); }
    GoogleAdMobProxy& AdMob() { return dynamic_cast<GoogleAdMobProxy&>(*ads.Proxy()); }
    // AdMob on Android in a debug build: the network's sample units.
    void StartAdMobOnAndroid() {
        // Both settings must come before Start, since Initialize already creates the banner with
        // the unit chosen from platform and build.
        Engine::Application::SetDevelopmentBuild(true);
        GoogleAdMobProxy::OverridePlatform(GoogleAdMobProxy::Platform::Android);
        Start(AdsProviderType::AdMob);
    }
    // Turns a scheduled point in time into seconds from now. A unit that is not on the schedule
    // makes at throw, which fails the test.
    float ScheduledIn(const std::map<std::string, float>& times, const std::string& unit) {
        return times.at(unit) - Engine::Time::time();
    }

    AdsManager ads;
    int interstitialsWatched = 0, interstitialsShown = 0, rewardedWatched = 0;
    const std::string kInterstitial = GoogleAdMobProxy::_interstitialIDAndroidTest;
    const std::string kRewarded = GoogleAdMobProxy::_rewardedIDAndroidTest;
};

// 0, 1 and 2 select the fake, AppLovin and AdMob proxies; values outside the range, such as 5 and
// -1, fall back to the fake one.
TEST_F(AdsTest, TheConfiguredProviderPicksTheProxy) {
    struct Case {
        int provider;
        const std::type_info& proxy;
    };
    const Case cases[] = {{0, typeid(Game::Services::FakeAdsProxy)},
                          {1, typeid(Game::Services::AppLovinAdsProxy)},
                          {2, typeid(GoogleAdMobProxy)},
                          {5, typeid(Game::Services::FakeAdsProxy)},
                          {-1, typeid(Game::Services::FakeAdsProxy)}};
    for (const Case& c : cases) {
        // A new manager per case, injected by hand because the fixture prepares only its own, and
        // disposed before the next one starts.
        AdsManager manager;
        injector.Inject(&manager);
        config.AdsProvider = AdsProviderType(c.provider);
        manager.Initialize(config);
        EXPECT_TRUE(manager.IsActive);
        // typeid on the dereferenced pointer gives the type of the actual object and has to match
        // exactly.
        EXPECT_EQ(typeid(*manager.Proxy()), c.proxy) << c.provider;
        manager.Dispose();
    }
}

// The fake proxy completes an interstitial inside the call, so a watched count of 0 proves that
// the request was stopped. The rewarded ad goes through in the same state because the player asks
// for it.
TEST_F(AdsTest, AdFreeStopsInterstitialsAndTheBannerButNotRewardedAds) {
    Start(AdsProviderType::Fake);
    ads.SetIsNoAds(true);
    ads.ShowInterstitial();
    ads.ShowBanner();
    EXPECT_EQ(interstitialsWatched, 0);
    EXPECT_FALSE(Fake().IsBannerShown());
    ads.ShowRewarded();  // test mode: the video completes at once
    EXPECT_EQ(rewardedWatched, 1);

    ads.SetIsNoAds(false);
    ads.ShowBanner();
    EXPECT_TRUE(Fake().IsBannerShown());
    // Ad-free is switched on while the banner is visible, to show that it can still be taken down
    // then.
    ads.SetIsNoAds(true);
    ads.HideBanner();  // hiding is never guarded
    EXPECT_FALSE(Fake().IsBannerShown());
}

// The fake proxy reports an interstitial as watched without a displayed report, so code that waits
// for ON_INTERSTITIAL_SHOW gets nothing from it.
TEST_F(AdsTest, FakeInterstitialIsWatchedBeforeTheCallReturnsAndNeverShown) {
    Start(AdsProviderType::Fake);
    ads.ShowInterstitial();
    EXPECT_EQ(interstitialsWatched, 1);
    EXPECT_EQ(interstitialsShown, 0);
    EXPECT_EQ(log.Count("222"), 1);
    EXPECT_EQ(log.Count("Show ad fake_keyInterstitial"), 1);
    EXPECT_EQ(log.Count("Interstitial watched"), 1);
}

// The reward comes from the publisher's video and not from the ShowRewarded call: the count is 0
// until RewardSuccess and 1 after it.
TEST_F(AdsTest, FakeRewardedWaitsForThePublisherVideo) {
    Start(AdsProviderType::Fake);
    Mode(false, true);  // the publisher layer plays the video
    auto& node = scene.CreateObject("Receiver").AddComponent<RewardNode>();
    int screen = 0;
    // Stands for a screen that listens for a while. It is a named callback so that it can be
    // removed again.
    Callback<> screenHandler([&] { ++screen; });
    ads.ON_REWARDED_WATCHED.Add(screenHandler);
    ads.ShowRewarded();
    EXPECT_EQ(layer->Count("openVideo()"), 1);
    EXPECT_EQ(log.Count("获取提示"), 1);
    EXPECT_EQ(log.Count("Show ad fake_keyRewarded"), 1);
    EXPECT_EQ(rewardedWatched, 0);
    ads.ON_REWARDED_WATCHED.Remove(screenHandler);  // the screen was hidden meanwhile
    // The event goes to the handlers present when the video ends, not to those present when it was
    // requested, so the fixture's handler counts and the removed one does not.
    node.RewardSuccess();
    EXPECT_EQ(rewardedWatched, 1);
    EXPECT_EQ(screen, 0);
    EXPECT_EQ(log.Count("Rewarded watched"), 1);
    EXPECT_EQ(log.Count("增加时间"), 1);
}

// Goes through three kinds of failure: a manager not yet initialized, a proxy that throws, and a
// fake proxy with no Publisher. Each ends in the log and none reaches the calling code.
TEST_F(AdsTest, ProviderFailuresNeverReachTheCaller) {
    // Before Initialize: the banner is skipped quietly, the rest is caught and logged.
    log.lines.clear();
    ads.ShowBanner();
    EXPECT_TRUE(log.lines.empty());
    ads.ShowInterstitial();
    ads.ShowRewarded();
    ads.HideBanner();
    // Three calls, three lines: the count would be off if ShowBanner had logged or if one of the
    // others had stayed silent. ASSERT ends the test before the loop can pass on an empty list.
    ASSERT_EQ(log.lines.size(), 3u);
    for (auto& l : log.lines) EXPECT_NE(l.find("used before Initialize"), std::string::npos) << l;

    // AppLovin has no interstitial display: logged, and no watched event follows.
    Start(AdsProviderType::Applovin);
    ads.ShowInterstitial();
    EXPECT_TRUE(log.Has("not implemented"));
    EXPECT_EQ(interstitialsWatched, 0);

    // The fake provider without a live publisher bridge.
    ads.Dispose();
    AdsManager other;
    injector.Inject(&other);
    config.AdsProvider = AdsProviderType::Fake;
    other.Initialize(config);
    // Removes the fixture's Publisher, so the fake proxy has nobody to ask for a video.
    scene.Clear();
    other.ShowRewarded();
    EXPECT_TRUE(log.Has("no publisher bridge"));
    other.Dispose();
}

// Readiness is reported during Start, and the banner is created and shown right then, while the
// two loads wait for the first frame.
TEST_F(AdsTest, ReadyNetworkLoadsEveryKindAndShowsTheBanner) {
    StartAdMobOnAndroid();
    EXPECT_EQ(network->calls.front(), "Start ");
    EXPECT_EQ(AdMob().InterstitialID, kInterstitial);
    EXPECT_EQ(network->Count("CreateBanner " + std::string(GoogleAdMobProxy::_bannerIDAndroidTest)), 1);
    EXPECT_EQ(network->Count("ShowBanner"), 1);
    // The two loads are due at once: the next after-frame pass requests them.
    EXPECT_EQ(network->Count("Load"), 0);
    Frame(1.0f / 60);
    EXPECT_EQ(network->Count("LoadRewarded " + kRewarded), 1);
    EXPECT_EQ(network->Count("LoadInterstitial " + kInterstitial), 1);
    EXPECT_EQ(log.Count("LoadRewarded " + kRewarded), 1);
    Frame(1.0f / 60);
    EXPECT_EQ(network->Count("Load"), 2);  // requested units leave the schedule
}

// Each round reads the current delay, goes to 0.01 s before it and then 0.01 s past it, so a
// request is seen neither early nor late. The scripted network refuses the load within the same
// frame, which puts the next, longer delay on the schedule for the following round.
TEST_F(AdsTest, FailedInterstitialLoadsBackOffUntilAnyLoadSucceeds) {
    network->interstitialLoads = false;
    StartAdMobOnAndroid();
    Frame(0.5f);  // first request, which fails
    std::vector<float> delays;
    for (int failure = 1; failure <= 7; ++failure) {
        delays.push_back(ScheduledIn(AdMob().InterstitialReloadTimes(), kInterstitial));
        const int before = network->Count("LoadInterstitial");
        Frame(delays.back() - 0.01f);
        EXPECT_EQ(network->Count("LoadInterstitial"), before) << "not before its time";
        Frame(0.02f);
        EXPECT_EQ(network->Count("LoadInterstitial"), before + 1) << "due after " << delays.back();
    }
    // Failure n waits 1 + 2^n seconds with n capped at 6: 1 + 2 = 3, 1 + 4 = 5, up to 1 + 64 = 65,
    // and the seventh stays at 65.
    const std::vector<float> expected = {3, 5, 9, 17, 33, 65, 65};
    ASSERT_EQ(delays.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 0.02f) << i;

    // A rewarded load succeeding resets the back-off: the next failure retries after 3 s again.
    network->listener->OnRewardedAdLoadedEvent(kRewarded);
    // Rewarded and interstitial loads share this one attempt number, although only interstitial
    // failures raise it.
    EXPECT_EQ(AdMob().RetryAttempt(), 0);
    network->listener->OnInterstitialAdLoadFailedEvent(kInterstitial);
    EXPECT_NEAR(ScheduledIn(AdMob().InterstitialReloadTimes(), kInterstitial), 3, 0.001f);
}

// Each refused load is put back one second ahead, and each Frame(1.0f) reaches exactly that point.
// The first request plus three retries make the four loads counted at the end.
TEST_F(AdsTest, FailedRewardedLoadsRetryAfterOneSecondWithoutBackOff) {
    network->rewardedLoads = false;
    StartAdMobOnAndroid();
    Frame(0.5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ScheduledIn(AdMob().RewardedReloadTimes(), kRewarded), 1, 0.001f);
        Frame(1.0f);
    }
    // Rewarded failures leave the attempt number alone; otherwise they would lengthen the wait of
    // the next interstitial.
    EXPECT_EQ(AdMob().RetryAttempt(), 0);
    EXPECT_EQ(network->Count("LoadRewarded"), 4);
}

// Shown counts on display and watched on closing, so the two events are sent one by one. After
// closing, the unit is back on the schedule with no delay and would be requested in the next
// after-frame pass.
TEST_F(AdsTest, ClosingAnAdCountsItAndRequestsTheNext) {
    StartAdMobOnAndroid();
    // Works off the first loads, so that the schedule entries checked below must come from closing
    // the ads.
    Frame(0.1f);
    ads.ShowInterstitial();
    EXPECT_EQ(network->Count("ShowInterstitial " + kInterstitial), 1);
    network->listener->OnInterstitialDisplayedEvent(kInterstitial);
    EXPECT_EQ(interstitialsShown, 1);
    network->listener->OnInterstitialHiddenEvent(kInterstitial);
    EXPECT_EQ(interstitialsWatched, 1);
    EXPECT_NEAR(ScheduledIn(AdMob().InterstitialReloadTimes(), kInterstitial), 0, 0.001f);
    ads.ShowRewarded();
    network->listener->OnRewardedAdHiddenEvent(kRewarded);
    EXPECT_EQ(rewardedWatched, 1);
    EXPECT_EQ(AdMob().RewardedReloadTimes().count(kRewarded), 1u);
}

// On other platforms the three unit IDs hold no value at all, which differs from the empty IDs of
// a release build. Neither showing an ad nor five seconds of frames gets further than starting the
// network.
TEST_F(AdsTest, OffPhonesAdMobHasNoUnitsAndRequestsNothing) {
    GoogleAdMobProxy::OverridePlatform(GoogleAdMobProxy::Platform::Other);
    Engine::Application::SetDevelopmentBuild(true);
    Start(AdsProviderType::AdMob);
    EXPECT_FALSE(AdMob().InterstitialID || AdMob().BannerID || AdMob().RewardedID);
    ads.ShowInterstitial();
    ads.ShowRewarded();
    for (int i = 0; i < 5; ++i) Frame(1);
    EXPECT_EQ(network->calls, std::vector<std::string>{"Start "});
}

// The build flag is left at false, which selects the production units. The comparison with "" also
// proves that the ID holds a value, as an unset one would not be equal. Empty units are never
// requested, so Start remains the sole call.
TEST_F(AdsTest, ReleaseBuildsOnAndroidUseTheEmptyProductionUnits) {
    GoogleAdMobProxy::OverridePlatform(GoogleAdMobProxy::Platform::Android);
    Start(AdsProviderType::AdMob);
    EXPECT_EQ(AdMob().InterstitialID, "");
    for (int i = 0; i < 3; ++i) Frame(1);
    EXPECT_EQ(network->calls, std::vector<std::string>{"Start "});
}

// The rewarded load comes first in the pass, so its exception also keeps the interstitial from
// being requested in that frame. The interstitial stays on the schedule and goes out in the next
// pass, once the network no longer throws.
TEST_F(AdsTest, AFailingReloadPassIsLoggedAndSkipsTheRestOfTheFrame) {
    network->throwOn = "LoadRewarded";
    StartAdMobOnAndroid();
    Frame(0.1f);
    EXPECT_TRUE(log.Has("network refused LoadRewarded"));
    EXPECT_EQ(network->Count("LoadInterstitial"), 0);
    network->throwOn.clear();
    Frame(0.1f);
    EXPECT_EQ(network->Count("LoadInterstitial"), 1);
}

// Dispose comes before the first frame, while both loads are still due. That no Load follows in
// the next frame shows the after-frame pass is no longer called.
TEST_F(AdsTest, DisposeUnloadsTheBannerAndLeavesTheFrameTimer) {
    StartAdMobOnAndroid();
    ads.Dispose();
    EXPECT_EQ(network->Count("DestroyBanner"), 1);
    Frame(1);
    EXPECT_EQ(network->Count("Load"), 0);
    network->listener->OnInterstitialHiddenEvent(kInterstitial);
    EXPECT_EQ(interstitialsWatched, 0);  // relays are gone
}

}  // namespace
