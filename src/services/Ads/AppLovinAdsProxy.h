// Minimal until its screen/module lands.
#pragma once
#include "services/Ads/BaseAdsProxy.h"

namespace Game::Services {

class AppLovinAdsProxy : public BaseAdsProxy {
public:
    using BaseAdsProxy::BaseAdsProxy;
    void LoadRewarded() override {}
    void ShowRewarded() override {}
    void OnPostTick() override {}
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    void LoadBanner() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void UnloadBanner() override {}
};

}  // namespace Game::Services
