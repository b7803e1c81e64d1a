/*
 * Bridges game signals to the installed analytics service: Initialize subscribes three handlers,
 * and each forwards to whatever AnalyticsService::Current returns at that moment. Activity is
 * tested only in Initialize, so a later change in the manager neither adds nor drops
 * subscriptions.
 */
#include "services/Analytics/GameAnalyticsModule.h"

#include "core/Callback.h"
#include "services/Ads/AdsManager.h"
#include "services/Analytics/AnalyticsService.h"
#include "services/Analytics/GameAnalyticManager.h"

namespace Game::Services {

void GameAnalyticsModule::Initialize() {
    if (!_gameAnalyticManager->IsActive()) return;
    _gameAnalyticManager->ON_CUSTOM_EVENT.Add(
        Core::Callback<std::string>(this, &GameAnalyticsModule::SendCustomEvent));
    _adsManager->ON_INTERSTITIAL_WATCHED.Add(
        Core::Callback(this, &GameAnalyticsModule::OnInterstitialWatched));
    _adsManager->ON_INTERSTITIAL_SHOW.Add(Core::Callback(this, &GameAnalyticsModule::OnInterstitialShow));
}

void GameAnalyticsModule::Dispose() {
    // This runs also when Initialize returned early, so Remove can be given callbacks that were
    // not added.
    _gameAnalyticManager->ON_CUSTOM_EVENT.Remove(
        Core::Callback<std::string>(this, &GameAnalyticsModule::SendCustomEvent));
    _adsManager->ON_INTERSTITIAL_WATCHED.Remove(
        Core::Callback(this, &GameAnalyticsModule::OnInterstitialWatched));
    _adsManager->ON_INTERSTITIAL_SHOW.Remove(Core::Callback(this, &GameAnalyticsModule::OnInterstitialShow));
}

void GameAnalyticsModule::SendCustomEvent(std::string eventName) {
    // A nameless event stops here and does not reach the service.
    if (eventName.empty()) return;
    AnalyticsService::Current().CustomEvent(eventName);
}

void GameAnalyticsModule::OnInterstitialShow() {
    AnalyticsService::Current().InterstitialShown();
}
void GameAnalyticsModule::OnInterstitialWatched() {
    AnalyticsService::Current().InterstitialWatched();
}

}  // namespace Game::Services
