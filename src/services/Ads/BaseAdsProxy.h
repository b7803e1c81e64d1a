#pragma once
#include "core/Fwd.h"
#include "core/OneListener.h"

namespace Game::Services {

// The ad provider behind the ads manager. The base keeps the proxy on the frame timer's POST_TICK
// (the reload pass of the network proxies).
class BaseAdsProxy {
public:
    explicit BaseAdsProxy(Game::Core::Timer* timer) : _timer(timer) {}
    virtual ~BaseAdsProxy() = default;

    Core::OneListener<> INITIALIZED;
    Core::OneListener<> ON_INTERSTITIAL_SHOW;
    Core::OneListener<> ON_INTERSTITIAL_WATCHED;
    Core::OneListener<> ON_INTERSTITIAL_LOADED;
    Core::OneListener<> ON_INTERSTITIAL_FAILED_TO_LOAD;
    Core::OneListener<> ON_REWARDED_WATCHED;

    virtual void Initialize();
    virtual void Dispose();
    virtual void LoadRewarded() = 0;
    virtual void ShowRewarded() = 0;
    virtual void OnPostTick() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void UnloadBanner() = 0;

protected:
    Game::Core::Timer* _timer;
};

}  // namespace Game::Services
