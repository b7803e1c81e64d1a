#pragma once
#include <memory>

#include "services/Ads/BaseAdsProxy.h"

namespace Game::Services {

// No ad network: a rewarded ad is the publisher's rewarded video, an interstitial counts as watched at once.
class FakeAdsProxy : public BaseAdsProxy {
public:
    static constexpr const char* _fakeInterstitialId = "fake_keyInterstitial";
    static constexpr const char* _fakeRewardedId = "fake_keyRewarded";

    using BaseAdsProxy::BaseAdsProxy;
    void LoadRewarded() override {}
    // Plays the publisher's video; ON_REWARDED_WATCHED follows when the bridge reports it finished.
    // Fails when no publisher bridge is live in the scene.
    void ShowRewarded() override;
    void OnPostTick() override {}
    void LoadInterstitial() override {}
    void ShowInterstitial() override;
    void LoadBanner() override {}
    // No banner is drawn; the flag only records what was asked, for checks.
    void ShowBanner() override { _bannerShown = true; }
    void HideBanner() override { _bannerShown = false; }
    bool IsBannerShown() const { return _bannerShown; }
    void UnloadBanner() override { _bannerShown = false; }

private:
    bool _bannerShown = false;
    // A video may finish after this proxy is gone; its completion then reaches no one.
    std::shared_ptr<FakeAdsProxy*> _self = std::make_shared<FakeAdsProxy*>(this);
};

}  // namespace Game::Services
