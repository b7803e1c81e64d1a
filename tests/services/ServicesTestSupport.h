/*
 * Runs the services against fakes whose state the test shares through pointers. SetUp swaps in a
 * network factory and an analytics service; a service under test then gets its network from that
 * factory, its requests land in the script, and the test answers through the listener kept there.
 * TearDown puts the earlier factory and service back. A derived fixture calls this SetUp before
 * its own steps and this TearDown after them.
 */
#pragma once
// Fixtures of the services tests: a scripted ad network, a recording analytics service, and a small
// world with the frame timer, the configuration, a fresh preferences store, simulated clocks and a live
// publisher bridge.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/Injector.h"
#include "core/Timer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Time.h"
#include "engine/scene/Scene.h"
#include "game/Config/GameConfig.h"
#include "publisher/PublisherTestSupport.h"
#include "services/Ads/IAdNetwork.h"
#include "services/Analytics/AnalyticsService.h"
using namespace Game::Publishing;

namespace ServicesTesting {

// An ad network driven by the test: loads succeed or fail on command (or at once, by script), ads close
// on command, and every request is recorded.
class ScriptedAdNetwork final : public Game::Services::IAdNetwork {
public:
    // State held jointly by the network and the test. The network object itself belongs to the
    // code that asked the factory for it, so the test reads calls and sends events through this
    // instead.
    struct Script {
        std::vector<std::string> calls;  // "LoadInterstitial ca-app-pub-..."
        // Null until Start and not owned, so events may be sent only after the service has started
        // the network and while that listener exists.
        Game::Services::IAdNetworkListener* listener = nullptr;
        // Set to false before the start, this leaves the test to report the SDK as initialised
        // when it likes.
        bool readyAtStart = true;
        // Results of load requests, answered inside the request: true loads, false fails, absent waits.
        std::optional<bool> interstitialLoads, rewardedLoads;
        std::string throwOn;  // a request of this name throws
        // Matches only at the start of a call: "ShowInterstitial" counts requests for every unit,
        // "ShowInterstitial " plus a unit counts that one alone.
        int Count(const std::string& prefix) const {
            int n = 0;
            for (auto& c : calls) n += c.rfind(prefix, 0) == 0;
            return n;
        }
    };
    explicit ScriptedAdNetwork(std::shared_ptr<Script> s) : _s(std::move(s)) {}

    void Start(const std::string& key, Game::Services::IAdNetworkListener& l) override {
        Record("Start", key);
        // Stored before the event below, whose handler may request loads at once; their scripted
        // answers go through this pointer.
        _s->listener = &l;
        if (_s->readyAtStart) l.OnSdkInitializedEvent();
    }
    // A scripted answer arrives before the request returns, so the caller must cope with its own
    // callback running inside the call. With no answer set, the load stays pending until the test
    // reports it.
    void LoadInterstitial(const std::string& u) override {
        Record("LoadInterstitial", u);
        if (_s->interstitialLoads) {
            if (*_s->interstitialLoads)
                _s->listener->OnInterstitialAdLoadedEvent(u);
            else
                _s->listener->OnInterstitialAdLoadFailedEvent(u);
        }
    }
    void LoadRewarded(const std::string& u) override {
        Record("LoadRewarded", u);
        if (_s->rewardedLoads) {
            if (*_s->rewardedLoads)
                _s->listener->OnRewardedAdLoadedEvent(u);
            else
                _s->listener->OnRewardedAdLoadFailedEvent(u);
        }
    }
    void ShowInterstitial(const std::string& u) override { Record("ShowInterstitial", u); }
    void ShowRewarded(const std::string& u) override { Record("ShowRewarded", u); }
    void CreateBanner(const std::string& u) override { Record("CreateBanner", u); }
    void ShowBanner(const std::string& u) override { Record("ShowBanner", u); }
    void HideBanner(const std::string& u) override { Record("HideBanner", u); }
    void DestroyBanner(const std::string& u) override { Record("DestroyBanner", u); }

private:
    // The call is noted before the throw, so a refused request still shows up in calls.
    void Record(const std::string& what, const std::string& unit) {
        _s->calls.push_back(what + " " + unit);
        if (what == _s->throwOn) throw std::runtime_error("network refused " + what);
    }
    std::shared_ptr<Script> _s;
};

// Turns each event into a short text in a list shared with the fixture. The list outlasts this
// object, which is handed over to AnalyticsService on installation.
class RecordingAnalytics final : public Game::Services::AnalyticsService {
public:
    explicit RecordingAnalytics(std::shared_ptr<std::vector<std::string>> events)
        : _events(std::move(events)) {}
    void CustomEvent(const std::string& name) override { _events->push_back("custom " + name); }
    void InterstitialShown() override { _events->push_back("shown"); }
    void InterstitialWatched() override { _events->push_back("watched"); }

private:
    std::shared_ptr<std::vector<std::string>> _events;
};

class ServicesFixture : public PublisherTesting::PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        Engine::Application::SetHeadless(true);
        Engine::Time::Reset();
        network = std::make_shared<ScriptedAdNetwork::Script>();
        // Every network the factory makes gets the same script, whatever argument is passed. The
        // lambda holds its own reference, so the script lives as long as the factory can be used.
        _oldFactory = Game::Services::IAdNetwork::SetFactory(
            [n = network](const std::string&) { return std::make_unique<ScriptedAdNetwork>(n); });
        // Install hands back the service it replaces, which is kept for TearDown.
        _oldAnalytics =
            Game::Services::AnalyticsService::Install(std::make_unique<RecordingAnalytics>(analytics));
        context.Install({&timer, &config});
        // The scene owns the component, so this pointer is no longer valid once TearDown clears
        // the scene.
        constant = &scene.CreateObject("Publisher").AddComponent<Publisher>();
        _constants.push_back(constant);
    }
    void TearDown() override {
        // Scene objects go while the fakes are still installed, so nothing they do on the way out
        // reaches the restored factory or service.
        scene.Clear();
        Game::Services::IAdNetwork::SetFactory(std::move(_oldFactory));
        Game::Services::AnalyticsService::Install(std::move(_oldAnalytics));
        Engine::Application::SetHeadless(false);
        PublisherFixture::TearDown();
    }
    // One frame of game clock, then the timer's after-frame pass (the proxies' reloads).
    void Frame(float seconds) {
        // Both clocks move before the timer runs, so work that falls due within this step is
        // handled in the same frame.
        Engine::Time::AdvanceFrame(seconds);
        backend.AdvanceClocks(seconds);
        timer.LateUpdate();
    }
    // Returns the object it was given, so a test can inject and use it in one expression. What the
    // object needs must be in the context by then.
    template <class T>
    T& Injected(T& object) {
        injector.Inject(&object);
        return object;
    }

    Engine::HeadlessBackend backend;  // simulated date and time
    Game::Core::Timer timer;
    Game::Config::GameConfig config;
    Game::Core::Context context;
    // Keeps a pointer to the context, which is declared above it and is therefore destroyed after
    // it.
    Game::Core::Injector injector{&context};
    std::shared_ptr<ScriptedAdNetwork::Script> network;
    // Exists from construction on, unlike network, which is null until SetUp.
    std::shared_ptr<std::vector<std::string>> analytics = std::make_shared<std::vector<std::string>>();
    Engine::Scene scene{"Services", 0};
    Publisher* constant = nullptr;
    PublisherTesting::LogLines log;

private:
    Game::Services::IAdNetwork::Factory _oldFactory;
    std::unique_ptr<Game::Services::AnalyticsService> _oldAnalytics;
};

}  // namespace ServicesTesting
