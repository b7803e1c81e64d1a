// The level modules of the services: interstitial pacing, analytics and vibration, over a real game
// manager, ads manager and preferences store with simulated wall-clock time.
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "core/Callback.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Haptics.h"
#include "game/Domain/TickDate.h"
#include "game/Managers/GameManager.h"
#include "services/Ads/AdsManager.h"
#include "services/Analytics/GameAnalyticManager.h"
#include "services/Analytics/GameAnalyticsModule.h"
#include "services/Interstitial/InterstitialAdsModule.h"
#include "services/Tracking/iOSAuthorizationTrackingManager.h"
#include "services/Vibration/VibrateModule.h"
using namespace Game::Core;

using namespace ServicesTesting;
using Game::Managers::GameManager;
using Game::Services::AdsManager;

namespace {

// The two managers live as long as the test, while StartLevel swaps the game manager and the three
// modules. A test can therefore see what carries over from one level to the next: the stored
// "showInt" time and the managers' events.
class LevelServices : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        config.InterstitialRateInSeconds = 60;
        context.Install({&ads, &analyticsManager});
        // The context has to hold the managers before anything is injected from it, and the ads
        // manager needs its injected parts before Initialize.
        injector.Inject(&ads);
        ads.Initialize(config);  // the fake provider: an interstitial is watched at once
        // The counter hangs on the ads manager's event and not on a level module, so it keeps its
        // sum across StartLevel calls.
        ads.ON_INTERSTITIAL_WATCHED.Add(Callback([this] { ++interstitials; }));
        Engine::Haptics::ResetCounters();
    }
    void TearDown() override {
        // The modules go first, while the managers they were injected with still exist.
        EndLevel();
        ads.Dispose();
        // The flag belongs to the whole process, and the debug gate test leaves it on after its
        // last case.
        Engine::Application::SetDevelopmentBuild(false);
        ServicesFixture::TearDown();
    }
    // A level as the play state sets it up: its own game manager and fresh modules.
    void StartLevel(int level) {
        // The old modules are disposed while their game manager is still alive, as the next line
        // destroys it. On a test's first level there are no modules yet and EndLevel does nothing.
        EndLevel();
        gameManager = std::make_unique<GameManager>(config);
        gameManager->Model->Level = level;
        // The new game manager must be in the context before the modules below are injected, or
        // they could not be tied to this level.
        context.Install({gameManager.get()});
        pacing = std::make_unique<Game::Services::InterstitialAdsModule>();
        vibrate = std::make_unique<Game::Services::VibrateModule>();
        analyticsModule = std::make_unique<Game::Services::GameAnalyticsModule>();
        for (Game::Core::Module<>* m : std::initializer_list<Game::Core::Module<>*>{
                 vibrate.get(), pacing.get(), analyticsModule.get()}) {
            injector.Inject(m);
            m->Initialize();
        }
    }
    // May be called repeatedly: the pointers are null after the resets and null ones are skipped.
    // The game manager is kept, so a test can still fire its events after the level and check that
    // nobody answers.
    void EndLevel() {
        for (Game::Core::Module<>* m :
             std::initializer_list<Game::Core::Module<>*>{vibrate.get(), pacing.get(), analyticsModule.get()})
            if (m) m->Dispose();
        pacing.reset();
        vibrate.reset();
        analyticsModule.reset();
    }
    // Only raises the request for an interstitial. The modules stay in place, so one level can ask
    // more than once.
    void ClearLevel() { gameManager->FireTryToShowInt(); }
    void Wait(float seconds) { backend.AdvanceClocks(seconds); }

    // Members are destroyed in reverse order, so the modules would go before the game manager and
    // the managers declared here.
    AdsManager ads;
    Game::Services::GameAnalyticManager analyticsManager;
    std::unique_ptr<GameManager> gameManager;
    std::unique_ptr<Game::Services::InterstitialAdsModule> pacing;
    std::unique_ptr<Game::Services::VibrateModule> vibrate;
    std::unique_ptr<Game::Services::GameAnalyticsModule> analyticsModule;
    int interstitials = 0;
};

// With the first ad at time T the stored time is T+60. Level 2 asks at T+30 and gets nothing,
// level 3 asks at T+61 and gets the second ad.
TEST_F(LevelServices, InterstitialsAreSpacedByTheConfiguredInterval) {
    StartLevel(1);
    ClearLevel();  // fresh install: no stored time, so "now" passes
    EXPECT_EQ(interstitials, 1);
    // The next allowed time is saved before ShowInterstitial returns (the fake ad closes at once).
    auto stored = Game::Domain::TickDate::Parse(Engine::Prefs::GetString("showInt"));
    // Must stop the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->SecondsSince(Engine::DateTime::Now()), 60, 0.01);

    Wait(30);
    StartLevel(2);
    ClearLevel();
    EXPECT_EQ(interstitials, 1);
    Wait(31);
    StartLevel(3);
    ClearLevel();
    EXPECT_EQ(interstitials, 2);
}

// Level 0 is refused for its number, level 4 for the ad-free flag. The flag is set after the
// modules are initialised, so it has to be read when the ad is asked for. A refused request stores
// no time and so starts no interval.
TEST_F(LevelServices, TheTutorialAndAdFreePlayersNeverSeeOne) {
    StartLevel(0);
    ClearLevel();
    EXPECT_EQ(interstitials, 0);
    StartLevel(4);
    gameManager->Model->IsNoAds = true;
    ClearLevel();
    EXPECT_EQ(interstitials, 0);
    EXPECT_FALSE(Engine::Prefs::HasKey("showInt"));
}

// With the ad at T the stored time is T+60. The restart takes no simulated time, so level 2 is
// refused. Back 3600 s and on 120 s gives T-3480, still 3540 s short; another 3600 s gives T+120,
// and the ad is shown.
TEST_F(LevelServices, TheIntervalSurvivesARestartAndAClockSetBack) {
    StartLevel(1);
    ClearLevel();
    ASSERT_EQ(interstitials, 1);
    Engine::Prefs::Close();  // the game quits; the store is read again on the next start
    Engine::Prefs::Open(prefsFolder());
    StartLevel(2);
    ClearLevel();
    EXPECT_EQ(interstitials, 1);

    // Setting the clock back makes the wait longer, never shorter.
    Wait(-3600);
    Wait(120);
    StartLevel(3);
    ClearLevel();
    EXPECT_EQ(interstitials, 1);
    Wait(3600);
    ClearLevel();
    EXPECT_EQ(interstitials, 2);
}

// Text that cannot be parsed must not block ads for good: the request passes, and the watched ad
// replaces the text with a time that parses.
TEST_F(LevelServices, ADamagedStoredTimeCountsAsNow) {
    Engine::Prefs::SetString("showInt", "soon");
    StartLevel(1);
    ClearLevel();
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(Game::Domain::TickDate::Parse(Engine::Prefs::GetString("showInt")));
}

// A release build sends events even with the debug switch off; a debug build sends them only with
// the switch on.
TEST_F(LevelServices, AnalyticsFollowTheDebugBuildGate) {
    struct Case {
        bool debug, sendFromDebug, active;
    };
    for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "debug " << c.debug << " send " << c.sendFromDebug);
        // The recording service writes into this same list in each round, so events of an earlier
        // round would spoil the comparison.
        analytics->clear();
        Engine::Application::SetDevelopmentBuild(c.debug);
        config.SendEventsFromDebugBuild = c.sendFromDebug;
        // Both settings have to be in place first, as the manager's active state is checked right
        // after this call.
        analyticsManager.Initialize(config);
        EXPECT_EQ(analyticsManager.IsActive(), c.active);
        StartLevel(1);
        // In the second round the 0 also shows that the first round's module stopped listening
        // when StartLevel disposed it.
        EXPECT_EQ(analyticsManager.ON_CUSTOM_EVENT.Count(), c.active ? 1 : 0);
        analyticsManager.FireSendCustomEvent("tutorial_step_0");
        // An event without a name leaves no record, which is why the expected list has no entry
        // for it.
        analyticsManager.FireSendCustomEvent("");
        // The clock stands still in this loop. The time stored by one round's ad would lie 60 s
        // ahead in the next, and the third round would record no "watched".
        Engine::Prefs::DeleteKey("showInt");
        ClearLevel();
        const std::vector<std::string> expected = {"custom tutorial_step_0", "watched"};
        EXPECT_EQ(*analytics, c.active ? expected : std::vector<std::string>{});
    }
    EndLevel();
    EXPECT_EQ(analyticsManager.ON_CUSTOM_EVENT.Count(), 0);
    analyticsManager.FireSendCustomEvent("outside a level");  // no module: dropped, no error
}

// The switch is read at each request, so changing it in mid-level takes effect at once. Two
// requests in a row count as two, and after EndLevel the event finds no listener, so the count
// stays at 2.
TEST_F(LevelServices, VibrationFollowsThePlayersSwitch) {
    StartLevel(1);
    gameManager->Model->IsVibration = false;
    gameManager->FireVibrate();
    EXPECT_EQ(Engine::Haptics::requestCount(), 0);
    gameManager->Model->IsVibration = true;
    gameManager->FireVibrate();
    gameManager->FireVibrate();
    EXPECT_EQ(Engine::Haptics::requestCount(), 2);
    EndLevel();
    gameManager->FireVibrate();
    EXPECT_EQ(Engine::Haptics::requestCount(), 2);
}

// Both calls must return normally on another platform and leave one message each. The count is a
// lower bound, so further log lines do no harm.
TEST_F(LevelServices, TrackingConsentOffIosOnlySaysWhy) {
    Game::Services::iOSAuthorizationTrackingManager tracking;
    tracking.Initialize();
    tracking.RequestAuthorizationTracking();
    ASSERT_EQ(log.lines.size() >= 2, true);
    EXPECT_TRUE(log.Has(": App Tracking Transparency status not checked, because the platform is not iOS."));
    EXPECT_TRUE(
        log.Has(": Tried to request iOS App Tracking Transparency native dialog, but the current platform is "
                "not iOS."));
}

}  // namespace
