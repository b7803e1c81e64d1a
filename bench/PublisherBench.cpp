// Steady frames of the start screen (localised labels and pictures, music switch, publisher buttons and
// shop, bridge and reward receiver) headless, and the ad proxies' after-frame reload pass, with heap
// allocations counted per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "core/Timer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneManager.h"
#include "services/Ads/GoogleAdMobProxy.h"

#include "support/AllocationCounter.h"

namespace {

std::string TempData() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "shelfmatch-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

void BM_StartScreenFrame(benchmark::State& state) {
    const std::string data = TempData();
    Engine::Application::SetPersistentDataPath(data);
    Engine::Prefs::Open(data);
    {
        Engine::Runtime runtime(std::make_unique<Engine::HeadlessBackend>());
        Engine::SceneManager::LoadScene("Start");
        Engine::SceneManager::ApplyPendingLoad();
        for (int i = 0; i < 10; ++i) runtime.Step(1.0f / 60);  // warm-up: texts, pictures, layout
        const long before = BenchSupport::Allocations();
        long frames = 0;
        for (auto _ : state) {
            runtime.Step(1.0f / 60);
            ++frames;
        }
        state.counters["allocs_per_frame"] = double(BenchSupport::Allocations() - before) / double(frames);
    }
    Engine::Prefs::Close();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartScreenFrame);

// A network whose interstitials never load, so the unit waits on its back-off.
class FailingNetwork final : public Game::Services::IAdNetwork {
public:
    void Start(const std::string&, Game::Services::IAdNetworkListener& l) override { _listener = &l; }
    void LoadInterstitial(const std::string& u) override { _listener->OnInterstitialAdLoadFailedEvent(u); }
    void LoadRewarded(const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
    void ShowRewarded(const std::string&) override {}
    void CreateBanner(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}

private:
    Game::Services::IAdNetworkListener* _listener = nullptr;
};

// The after-frame reload pass while a failed unit waits for its retry: checked every frame.
void BM_AdReloadPass(benchmark::State& state) {
    Engine::Time::Reset();
    auto oldFactory = Game::Services::IAdNetwork::SetFactory(
        [](const std::string&) { return std::make_unique<FailingNetwork>(); });
    Game::Core::Timer timer;
    Game::Services::GoogleAdMobProxy proxy(&timer);
    Game::Services::GoogleAdMobProxy::OverridePlatform(Game::Services::GoogleAdMobProxy::Platform::Android);
    Engine::Application::SetDevelopmentBuild(true);
    proxy.Initialize();
    proxy.LoadInterstitial();
    timer.LateUpdate();  // requested, failed, rescheduled 3 s from now
    if (proxy.InterstitialReloadTimes().empty()) std::abort();
    const long before = BenchSupport::Allocations();
    long frames = 0;
    for (auto _ : state) {
        timer.LateUpdate();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(BenchSupport::Allocations() - before) / double(frames);
    proxy.Dispose();
    Game::Services::GoogleAdMobProxy::OverridePlatform(std::nullopt);
    Game::Services::IAdNetwork::SetFactory(std::move(oldFactory));
}
BENCHMARK(BM_AdReloadPass);

}  // namespace

BENCHMARK_MAIN();
