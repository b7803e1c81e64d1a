/*
 * Limits how often interstitials appear. A request from the game manager reaches
 * TryToShowInterstitial, which checks the stored date, the level and the no-ads flag before asking
 * the ads manager. When that manager reports an ad watched, OnInterstitialWatched stores the next
 * allowed moment for later checks to read. The interval starts at the watched signal, so a request
 * alone does not start it.
 */
#include "services/Interstitial/InterstitialAdsModule.h"

#include "core/Callback.h"
#include "core/Log.h"
#include "game/Config/GameConfig.h"
#include "game/Domain/TickDate.h"
#include "game/Managers/GameManager.h"
#include "services/Ads/AdsManager.h"

namespace Game::Services {

void InterstitialAdsModule::Initialize() {
    _adsManager->ON_INTERSTITIAL_WATCHED.Add(
        Core::Callback(this, &InterstitialAdsModule::OnInterstitialWatched));
    _gameManager->ON_TRY_TO_SHOW_INTERSTITIAL.Add(
        Core::Callback(this, &InterstitialAdsModule::TryToShowInterstitial));
}

void InterstitialAdsModule::Dispose() {
    _adsManager->ON_INTERSTITIAL_WATCHED.Remove(
        Core::Callback(this, &InterstitialAdsModule::OnInterstitialWatched));
    _gameManager->ON_TRY_TO_SHOW_INTERSTITIAL.Remove(
        Core::Callback(this, &InterstitialAdsModule::TryToShowInterstitial));
}

void InterstitialAdsModule::TryToShowInterstitial() {
    if (CanShowInterstitial(_showIntKey) && !_gameManager->Model->IsNoAds) _adsManager->ShowInterstitial();
}

bool InterstitialAdsModule::CanShowInterstitial(const std::string& key) {
    const Engine::DateTime next = LoadDate(key);
    // The bound is inclusive: with a rate of 60 and an ad watched at 10:00:00, a request at
    // 10:01:00 passes. Level 0 is refused whatever the date.
    return Engine::DateTime::Now() >= next && _gameManager->Model->Level != 0;
}

void InterstitialAdsModule::OnInterstitialWatched() {
    const Engine::DateTime next = Engine::DateTime::Now().AddSeconds(_config->InterstitialRateInSeconds);
    SaveDate(_showIntKey, next);
    Game::Core::Log::Info("Next interstitial from " + next.ToIsoString());
}

Engine::DateTime InterstitialAdsModule::LoadDate(const std::string& key) {
    return Domain::TickDate::LoadDate(key);
}

void InterstitialAdsModule::SaveDate(const std::string& key, const Engine::DateTime& date) {
    Domain::TickDate::SaveDate(key, date);
}

}  // namespace Game::Services
