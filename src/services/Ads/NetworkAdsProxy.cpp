/*
 * Runs the cycle of loading, showing and reloading ads over one IAdNetwork. The network's ready
 * report becomes INITIALIZED, a failed load writes a due time into a reload map, and OnPostTick
 * requests the units whose time has come. Closing an ad raises its watched event and then asks the
 * derived class to load the next one.
 */
#include "services/Ads/NetworkAdsProxy.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/ActionExtensions.h"
#include "core/Log.h"
#include "engine/platform/Time.h"

namespace Game::Services {

NetworkAdsProxy::NetworkAdsProxy(Game::Core::Timer* timer, const std::string& networkName)
    : BaseAdsProxy(timer), _network(IAdNetwork::Create(networkName)) {
    _due.reserve(8);
}

NetworkAdsProxy::~NetworkAdsProxy() = default;

float NetworkAdsProxy::GameClock() {
    return Engine::Time::time();
}

void NetworkAdsProxy::StartNetwork(const std::string& sdkKey) {
    // The network receives this object as its listener, so whatever the callbacks rely on must be
    // set up before this call.
    _network->Start(sdkKey, *this);
}

void NetworkAdsProxy::OnSdkInitializedEvent() {
    Core::ActionExtensions::SafeInvoke(INITIALIZED);
}

void NetworkAdsProxy::OnInterstitialAdLoadedEvent(const std::string&) {
    _retryAttempt = 0;
}
void NetworkAdsProxy::OnRewardedAdLoadedEvent(const std::string&) {
    _retryAttempt = 0;
}

void NetworkAdsProxy::OnInterstitialAdLoadFailedEvent(const std::string& unit) {
    ++_retryAttempt;
    // With the clock at 10 and _retryAttempt raised to 3, the delay is 8 and the unit is due at
    // 19. Only the exponent is capped; the counter goes on rising.
    const float delay = float(std::pow(2.0, double(std::min(kMaxBackOffExponent, _retryAttempt))));
    _interstitialReloadTimeMap[unit] = (GameClock() + kReloadDuration) + delay;
}

void NetworkAdsProxy::OnRewardedAdLoadFailedEvent(const std::string& unit) {
    _rewardedReloadTimeMap[unit] = GameClock() + kReloadDuration;
}

void NetworkAdsProxy::OnInterstitialDisplayedEvent(const std::string&) {
    Core::ActionExtensions::SafeInvoke(ON_INTERSTITIAL_SHOW);
}

void NetworkAdsProxy::OnInterstitialHiddenEvent(const std::string&) {
    try {
        Core::ActionExtensions::SafeInvoke(ON_INTERSTITIAL_WATCHED);
        // The derived class decides when the request leaves: AdMob enters it for the next pass,
        // AppLovin sends it at once.
        LoadInterstitial();
    } catch (const std::exception& e) {
        Game::Core::Log::Exception(e);
    }
}

void NetworkAdsProxy::OnRewardedAdHiddenEvent(const std::string&) {
    try {
        Core::ActionExtensions::SafeInvoke(ON_REWARDED_WATCHED);
        LoadRewarded();
    } catch (const std::exception& e) {
        Game::Core::Log::Exception(e);
    }
}

void NetworkAdsProxy::OnPostTick() {
    if (_rewardedReloadTimeMap.empty() && _interstitialReloadTimeMap.empty()) return;
    try {
        const float now = GameClock();
        // A snapshot of the due units: a request may report back at once and reschedule its unit.
        _due.clear();
        for (auto& [unit, time] : _rewardedReloadTimeMap)
            if (now >= time) _due.push_back(unit);
        for (auto& unit : _due) {
            // Erased before the request, because a network that fails at once writes a new time
            // for this unit from inside the call; erasing afterwards would drop that retry.
            _rewardedReloadTimeMap.erase(unit);
            Game::Core::Log::Info("LoadRewarded " + unit);
            _network->LoadRewarded(unit);
        }
        // The list serves both kinds, so the rewarded units are cleared out first; left in, they
        // would be requested again as interstitials.
        _due.clear();
        for (auto& [unit, time] : _interstitialReloadTimeMap)
            if (now >= time) _due.push_back(unit);
        for (auto& unit : _due) {
            _interstitialReloadTimeMap.erase(unit);
            Game::Core::Log::Info("LoadInterstitial " + unit);
            _network->LoadInterstitial(unit);
        }
    } catch (const std::exception& e) {
        Game::Core::Log::Exception(e);
    }
}

}  // namespace Game::Services
