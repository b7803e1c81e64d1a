// The ads manager's wiring over the two network proxies: relays that end with Dispose, and the reload
// schedule that runs after every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "core/Callback.h"
#include "services/Ads/AdsManager.h"
#include "services/Ads/AppLovinAdsProxy.h"
#include "services/Ads/GoogleAdMobProxy.h"
#include "services/Ads/IAdNetwork.h"
using namespace Game::Core;

using namespace ServicesTesting;
using Game::Services::GoogleAdMobProxy;

namespace {

// Counts what the manager passes on to the game, so a test can play the network by calling its
// listener and see which reports get through.
class AdsFaults : public ServicesFixture {
protected:
    // The handlers are added before a test calls Start, so reports made during Initialize would be
    // counted too.
    void SetUp() override {
        ServicesFixture::SetUp();
        injector.Inject(&ads);
        ads.ON_REWARDED_WATCHED.Add(Callback([this] { ++rewarded; }));
        ads.ON_INTERSTITIAL_WATCHED.Add(Callback([this] { ++watched; }));
        ads.ON_INTERSTITIAL_SHOW.Add(Callback([this] { ++shown; }));
    }
    void TearDown() override {
        // A test that disposes the manager itself sets disposed, which keeps it from being
        // disposed a second time here.
        if (ads.Proxy() && !disposed) ads.Dispose();
        // The platform override and the build flag are static and would otherwise carry over into
        // the next test.
        GoogleAdMobProxy::OverridePlatform(std::nullopt);
        Engine::Application::SetDevelopmentBuild(false);
        ServicesFixture::TearDown();
    }
    void Start(Game::Config::AdsProviderType provider) {
        // The provider has to be in the config before Initialize, which picks the proxy from it.
        config.AdsProvider = provider;
        ads.Initialize(config);
    }

    Game::Services::AdsManager ads;
    bool disposed = false;
    int rewarded = 0, watched = 0, shown = 0;
};

TEST_F(AdsFaults, AfterDisposeNoNetworkReportReachesTheGame) {
    Engine::Application::SetDevelopmentBuild(true);
    GoogleAdMobProxy::OverridePlatform(GoogleAdMobProxy::Platform::Android);
    Start(Game::Config::AdsProviderType::AdMob);
    const std::string rewardedUnit = GoogleAdMobProxy::_rewardedIDAndroidTest;
    const std::string interstitialUnit = GoogleAdMobProxy::_interstitialIDAndroidTest;
    // Sent once while the relays are live: only because this one counts do the unchanged counters
    // after Dispose mean anything.
    network->listener->OnRewardedAdHiddenEvent(rewardedUnit);
    EXPECT_EQ(rewarded, 1);
    ads.Dispose();
    disposed = true;
    network->listener->OnRewardedAdHiddenEvent(rewardedUnit);
    network->listener->OnInterstitialDisplayedEvent(interstitialUnit);
    network->listener->OnInterstitialHiddenEvent(interstitialUnit);
    network->listener->OnSdkInitializedEvent();  // a late readiness report shows no banner
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(shown, 0);
    // The single ShowBanner dates from Start, when the network first reported ready.
    EXPECT_EQ(network->Count("ShowBanner"), 1);
}

// Both failures are reported at the same moment and then time is moved on in steps. At 0.5 s
// nothing is due, at 1.1 s the rewarded retry has passed its 1 s, and at 3.1 s the interstitial
// has passed its 3 s.
TEST_F(AdsFaults, AppLovinRetriesFailedLoadsAfterEachFrame) {
    Start(Game::Config::AdsProviderType::Applovin);
    EXPECT_EQ(network->calls.front(), "Start ");  // its key is empty in this build
    network->listener->OnRewardedAdLoadFailedEvent("r");
    network->listener->OnInterstitialAdLoadFailedEvent("i");
    Frame(0.5f);
    EXPECT_EQ(network->Count("Load"), 0);
    Frame(0.6f);  // the rewarded retry is due after 1 s
    EXPECT_EQ(network->Count("LoadRewarded r"), 1);
    EXPECT_EQ(network->Count("LoadInterstitial"), 0);
    Frame(2.0f);  // the first interstitial retry after 1 s + 2 s
    EXPECT_EQ(network->Count("LoadInterstitial i"), 1);
    ads.Dispose();
    disposed = true;
    // A failure reported after Dispose must not lead to a request, even when five seconds pass, so
    // the count stays at the one made earlier.
    network->listener->OnRewardedAdLoadFailedEvent("r");
    Frame(5.0f);
    EXPECT_EQ(network->Count("LoadRewarded r"), 1);  // no frame pass once disposed
}

}  // namespace

namespace {

// Three failures raise the attempt number to 3 and a loaded interstitial puts it back to 0. The
// next failure is then attempt 1 again and waits 1 + 2 = 3 s; without the reset it would be
// attempt 4 and wait 17 s.
TEST_F(AdsFaults, AnInterstitialLoadSucceedingResetsTheBackOff) {
    Engine::Application::SetDevelopmentBuild(true);
    GoogleAdMobProxy::OverridePlatform(GoogleAdMobProxy::Platform::Android);
    Start(Game::Config::AdsProviderType::AdMob);
    auto& proxy = dynamic_cast<GoogleAdMobProxy&>(*ads.Proxy());
    const std::string unit = GoogleAdMobProxy::_interstitialIDAndroidTest;
    for (int i = 0; i < 3; ++i) network->listener->OnInterstitialAdLoadFailedEvent(unit);
    EXPECT_EQ(proxy.RetryAttempt(), 3);
    network->listener->OnInterstitialAdLoadedEvent(unit);
    EXPECT_EQ(proxy.RetryAttempt(), 0);
    network->listener->OnInterstitialAdLoadFailedEvent(unit);
    // The schedule holds points in time, not delays, so the current time is subtracted.
    EXPECT_NEAR(proxy.InterstitialReloadTimes().at(unit) - Engine::Time::time(), 3, 0.001f);
}

// Watched handlers run before the next load is scheduled. An exception from one is caught and
// logged, but the scheduling after it is skipped for that report.
TEST_F(AdsFaults, AFailingWatchedHandlerIsLoggedBeforeTheNextLoadIsScheduled) {
    Engine::Application::SetDevelopmentBuild(true);
    GoogleAdMobProxy::OverridePlatform(GoogleAdMobProxy::Platform::Android);
    Start(Game::Config::AdsProviderType::AdMob);
    Frame(0.1f);  // the first loads leave the schedule
    auto& proxy = dynamic_cast<GoogleAdMobProxy&>(*ads.Proxy());
    // Kept in a variable because Remove needs the same callback that was added.
    Callback<> failing([] { throw std::runtime_error("handler broke"); });
    ads.ON_INTERSTITIAL_WATCHED.Add(failing);
    const std::string unit = GoogleAdMobProxy::_interstitialIDAndroidTest;
    network->listener->OnInterstitialHiddenEvent(unit);
    EXPECT_TRUE(log.Has("handler broke"));
    EXPECT_EQ(proxy.InterstitialReloadTimes().count(unit), 0u);  // the failure ended the close handling
    ads.ON_INTERSTITIAL_WATCHED.Remove(failing);
    // The same report without the failing handler does schedule the load, which shows that the
    // exception was the cause above.
    network->listener->OnInterstitialHiddenEvent(unit);
    EXPECT_EQ(proxy.InterstitialReloadTimes().count(unit), 1u);
}

// Without an ad SDK the game goes on as if one had started: the stand-in network reports itself ready at
// once (the ads manager then asks for its ads and banner) and answers nothing else.
TEST(NoAdNetwork, ReportsItselfReadyAtStartAndNothingElse) {
    // Writes each report down as text in order, so comparing the whole list also catches a report
    // that was not expected.
    struct Listener final : Game::Services::IAdNetworkListener {
        std::vector<std::string> events;
        void OnSdkInitializedEvent() override { events.push_back("ready"); }
        void OnInterstitialAdLoadedEvent(const std::string& u) override { events.push_back("loaded " + u); }
        void OnInterstitialAdLoadFailedEvent(const std::string& u) override {
            events.push_back("failed " + u);
        }
        void OnRewardedAdLoadedEvent(const std::string& u) override { events.push_back("loaded " + u); }
        void OnRewardedAdLoadFailedEvent(const std::string& u) override { events.push_back("failed " + u); }
        void OnInterstitialDisplayedEvent(const std::string& u) override { events.push_back("shown " + u); }
        void OnInterstitialHiddenEvent(const std::string& u) override { events.push_back("hidden " + u); }
        void OnRewardedAdHiddenEvent(const std::string& u) override { events.push_back("hidden " + u); }
    } listener;
    Game::Services::NoAdNetwork network;
    network.Start("key", listener);
    // Checked straight after Start: readiness is reported before that call returns, with no frame
    // in between.
    EXPECT_EQ(listener.events, std::vector<std::string>{"ready"});
    network.LoadInterstitial("i");
    network.LoadRewarded("r");
    network.ShowInterstitial("i");
    network.ShowRewarded("r");
    // Two loads and two shows have added nothing, neither a success nor a failure, so a caller
    // must not wait for an answer from this network.
    EXPECT_EQ(listener.events, std::vector<std::string>{"ready"});
}

}  // namespace
