#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/Ads/BaseAdsProxy.h"
#include "services/Ads/IAdNetwork.h"

namespace Game::Services {

// What the two network proxies share: the ad network they drive, the reload schedule per ad unit
// (game-clock time at which the unit's next ad is requested) and the post-tick reload pass.
class NetworkAdsProxy : public BaseAdsProxy, protected IAdNetworkListener {
public:
    NetworkAdsProxy(Game::Core::Timer* timer, const std::string& networkName);
    ~NetworkAdsProxy() override;

    // Units scheduled for a reload, with their times (tests and diagnostics).
    const std::map<std::string, float>& RewardedReloadTimes() const { return _rewardedReloadTimeMap; }
    const std::map<std::string, float>& InterstitialReloadTimes() const { return _interstitialReloadTimeMap; }
    int RetryAttempt() const { return _retryAttempt; }

protected:
    // The network's reports. A successful load of either kind resets the back-off; a failed interstitial
    // load retries after 2^min(6, failures) + 1 seconds (3, 5, 9, 17, 33, 65, 65, ...), a failed rewarded
    // load after 1 second. An interstitial on screen is reported as shown; closing an ad counts it as watched
    // and requests the next one.
    void OnSdkInitializedEvent() override;
    void OnInterstitialAdLoadedEvent(const std::string& unit) override;
    void OnInterstitialAdLoadFailedEvent(const std::string& unit) override;
    void OnRewardedAdLoadedEvent(const std::string& unit) override;
    void OnRewardedAdLoadFailedEvent(const std::string& unit) override;
    void OnInterstitialDisplayedEvent(const std::string& unit) override;
    void OnInterstitialHiddenEvent(const std::string& unit) override;
    void OnRewardedAdHiddenEvent(const std::string& unit) override;

    // Requests every unit whose time has come; a failure is logged and ends the pass for this frame
    // (a failure among the rewarded units skips the interstitial ones).
    void OnPostTick() override;
    void StartNetwork(const std::string& sdkKey);
    static float GameClock();
    static constexpr int kReloadDuration = 1;
    static constexpr int kMaxBackOffExponent = 6;

    IAdNetwork& Network() { return *_network; }

    std::map<std::string, float> _rewardedReloadTimeMap;
    std::map<std::string, float> _interstitialReloadTimeMap;
    int _retryAttempt = 0;

private:
    std::unique_ptr<IAdNetwork> _network;
    std::vector<std::string> _due;  // reused by every pass
};

}  // namespace Game::Services
