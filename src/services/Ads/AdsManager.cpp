/*
 * Puts one ad proxy, chosen from the configuration, between the game and an ad provider. Show and
 * hide requests go down through Guarded and Require, so a standard exception from the proxy, or a
 * call made too early, ends in the log. The proxy's notifications come back through private
 * handlers, which raise this class's own events. Once the proxy reports INITIALIZED, the first ads
 * are requested and the banner is shown.
 */
#include "services/Ads/AdsManager.h"

#include <exception>
#include <stdexcept>

#include "core/ActionExtensions.h"
#include "core/GameStartBehaviour.h"
#include "core/Log.h"
#include "game/Config/GameConfig.h"
#include "services/Ads/AppLovinAdsProxy.h"
#include "services/Ads/FakeAdsProxy.h"
#include "services/Ads/GoogleAdMobProxy.h"

namespace Game::Services {
namespace {
// Catches only what derives from std::exception; anything else thrown still reaches the caller.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Game::Core::Log::Exception(e);
    }
}
}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::Initialize(const Config::GameConfig& config) {
    _config = &config;
    IsActive = true;
    switch (int(config.AdsProvider)) {
        case int(Config::AdsProviderType::Applovin):
            _adsProxy = std::make_unique<AppLovinAdsProxy>(_timer);
            break;
        case int(Config::AdsProviderType::AdMob):
            _adsProxy = std::make_unique<GoogleAdMobProxy>(_timer);
            break;
        // Every value other than the two networks lands here, so a proxy exists whatever number
        // the configuration holds.
        default:
            _adsProxy = std::make_unique<FakeAdsProxy>(_timer);
            break;
    }
    // The listeners go on before Initialize because a network may report ready from inside that
    // call, as NoAdNetwork does. Added afterwards, they would miss INITIALIZED and the first loads
    // would not happen.
    _adsProxy->ON_REWARDED_WATCHED.Add(Core::Callback(this, &AdsManager::OnRewardedWatched));
    _adsProxy->ON_INTERSTITIAL_WATCHED.Add(Core::Callback(this, &AdsManager::OnInterstitialWatched));
    _adsProxy->ON_INTERSTITIAL_SHOW.Add(Core::Callback(this, &AdsManager::OnInterstitialShow));
    _adsProxy->INITIALIZED.Add(Core::Callback(this, &AdsManager::OnInitialized));
    _adsProxy->Initialize();
}

BaseAdsProxy& AdsManager::Require() {
    if (!_adsProxy) throw std::logic_error("AdsManager: used before Initialize");
    return *_adsProxy;
}

void AdsManager::ShowInterstitial() {
    if (_isNoAds) return;
    Guarded([&] { Require().ShowInterstitial(); });
}

void AdsManager::ShowRewarded() {
    // The no-ads setting is not consulted here: it holds back interstitials and banners, while
    // rewarded ads stay available.
    Guarded([&] { Require().ShowRewarded(); });
}

void AdsManager::ShowBanner() {
    if (_isNoAds || !IsActive) return;
    Guarded([&] { Require().ShowBanner(); });
}

void AdsManager::HideBanner() {
    Guarded([&] { Require().HideBanner(); });
}

void AdsManager::Dispose() {
    if (!_adsProxy) return;
    _adsProxy->UnloadBanner();
    // Each Remove builds a callback from the same object and method as the matching Add in
    // Initialize, so the two lists must be kept in step.
    _adsProxy->ON_REWARDED_WATCHED.Remove(Core::Callback(this, &AdsManager::OnRewardedWatched));
    _adsProxy->ON_INTERSTITIAL_WATCHED.Remove(Core::Callback(this, &AdsManager::OnInterstitialWatched));
    _adsProxy->ON_INTERSTITIAL_SHOW.Remove(Core::Callback(this, &AdsManager::OnInterstitialShow));
    _adsProxy->INITIALIZED.Remove(Core::Callback(this, &AdsManager::OnInitialized));
    _adsProxy->Dispose();
}

void AdsManager::OnRewardedWatched() {
    Game::Core::Log::Info("Rewarded watched");
    Game::Core::Log::Info("增加时间");
    Core::ActionExtensions::SafeInvoke(ON_REWARDED_WATCHED);
}

void AdsManager::OnInterstitialWatched() {
    Game::Core::Log::Info("Interstitial watched");
    Core::ActionExtensions::SafeInvoke(ON_INTERSTITIAL_WATCHED);
}

void AdsManager::OnInterstitialShow() {
    Game::Core::Log::Info("Interstitial show");
    Core::ActionExtensions::SafeInvoke(ON_INTERSTITIAL_SHOW);
}

void AdsManager::OnInitialized() {
    _adsProxy->LoadRewarded();
    _adsProxy->LoadInterstitial();
    _adsProxy->LoadBanner();
    // Goes through the manager's own ShowBanner, so the no-ads setting and IsActive still decide
    // whether the created banner appears.
    ShowBanner();
}

SHELFMATCH_ROOT_OBJECT(Game::Services::AdsManager, AdsManager);

}  // namespace Game::Services
