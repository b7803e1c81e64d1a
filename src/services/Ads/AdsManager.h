#pragma once
#include <memory>

#include "core/Fwd.h"
#include "core/IDisposable.h"
#include "core/Inject.h"
#include "core/OneListener.h"
#include "game/Config/Fwd.h"
#include "services/Ads/BaseAdsProxy.h"

namespace Game::Services {

// The one door to advertising: picks a proxy from the configuration, relays its notifications and
// keeps every provider failure away from the caller (caught and logged).
class AdsManager : public Core::Injectable, public Core::IDisposable {
    SHELFMATCH_INJECTABLE(AdsManager, Core::Injectable)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)

public:
    AdsManager();
    ~AdsManager();

    Core::OneListener<> ON_INTERSTITIAL_SHOW;
    Core::OneListener<> ON_INTERSTITIAL_WATCHED;
    Core::OneListener<> ON_INTERSTITIAL_LOADED;
    Core::OneListener<> ON_INTERSTITIAL_FAILED_TO_LOAD;
    Core::OneListener<> ON_REWARDED_WATCHED;

    bool IsActive = false;
    bool IsNoAds() const { return _isNoAds; }
    void SetIsNoAds(bool value) { _isNoAds = value; }

    void Initialize(const Config::GameConfig& config);
    void ShowInterstitial();
    void ShowRewarded();
    void ShowBanner();
    void HideBanner();
    void Dispose() override;

    BaseAdsProxy* Proxy() const { return _adsProxy.get(); }

private:
    void OnRewardedWatched();
    void OnInterstitialWatched();
    void OnInterstitialShow();
    void OnInitialized();
    BaseAdsProxy& Require();  // throws before Initialize

    std::unique_ptr<BaseAdsProxy> _adsProxy;
    bool _isNoAds = false;
    const Config::GameConfig* _config = nullptr;
};

}  // namespace Game::Services
