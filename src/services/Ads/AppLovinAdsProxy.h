#pragma once
#include "services/Ads/NetworkAdsProxy.h"

namespace Game::Services {

// The AppLovin network. Its units and key are set outside the code (empty here), so with this build's
// configuration it requests nothing. It has no interstitial display: ShowInterstitial fails, and the
// ads manager logs it.
class AppLovinAdsProxy : public NetworkAdsProxy {
public:
    static constexpr const char* _kKeySDK = "";
    static constexpr const char* InterstitialID = "";
    static constexpr const char* BannerID = "";
    static constexpr const char* RewardedID = "";

    explicit AppLovinAdsProxy(Game::Core::Timer* timer);

    void Initialize() override;
    void LoadRewarded() override;
    void ShowRewarded() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void UnloadBanner() override;
};

}  // namespace Game::Services
