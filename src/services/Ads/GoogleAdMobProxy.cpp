/*
 * Picks AdMob units by platform and build kind, then drives the network with them. Initialize has
 * to run first, because the units are absent until then and calls without a unit do nothing.
 * Interstitial and rewarded loads are only entered in the reload maps, from which the inherited
 * OnPostTick sends them; shows and banner calls go straight to the network.
 */
#include "services/Ads/GoogleAdMobProxy.h"

#include "engine/platform/Application.h"
#include "game/GameConstants.h"

namespace Game::Services {

namespace {
// Shared by all proxies and empty at first; while it is empty, CurrentPlatform asks the engine.
std::optional<GoogleAdMobProxy::Platform>& Override() {
    static std::optional<GoogleAdMobProxy::Platform> platform;
    return platform;
}
GoogleAdMobProxy::Platform CurrentPlatform() {
    if (Override()) return *Override();
    switch (Engine::Application::platform()) {
        case Engine::RuntimePlatform::IPhonePlayer:
            return GoogleAdMobProxy::Platform::IPhone;
        case Engine::RuntimePlatform::Android:
            return GoogleAdMobProxy::Platform::Android;
        default:
            return GoogleAdMobProxy::Platform::Other;
    }
}
}  // namespace

// Passing nullopt brings back the real platform. Units are chosen in Initialize, so a later
// override leaves an initialized proxy's units unchanged.
void GoogleAdMobProxy::OverridePlatform(std::optional<Platform> platform) {
    Override() = platform;
}

GoogleAdMobProxy::GoogleAdMobProxy(Game::Core::Timer* timer) : NetworkAdsProxy(timer, "AdMob") {}

// An Android debug build, for example, gets androidTest, while Other gets nullopt, which Has
// rejects just as it rejects an empty string.
std::optional<std::string> GoogleAdMobProxy::Pick(const char* iosTest, const char* ios,
                                                  const char* androidTest, const char* android) const {
    switch (CurrentPlatform()) {
        case Platform::IPhone:
            return std::string(_isDebugBuild ? iosTest : ios);
        case Platform::Android:
            return std::string(_isDebugBuild ? androidTest : android);
        case Platform::Other:
            break;
    }
    return std::nullopt;
}

void GoogleAdMobProxy::Initialize() {
    BaseAdsProxy::Initialize();
    // Pick reads this flag, so it is set before the units are chosen. The units in turn must be
    // ready before StartNetwork, which may raise INITIALIZED at once and set off the loads.
    _isDebugBuild = GameConstants::IsDebugBuild();
    InterstitialID =
        Pick(_interstitialIDiOSTest, _interstitialIDiOS, _interstitialIDAndroidTest, _interstitialIDAndroid);
    BannerID = Pick(_bannerIDiOSTest, _bannerIDiOS, _bannerIDAndroidTest, _bannerIDAndroid);
    RewardedID = Pick(_rewardedIDiOSTest, _rewardedIDiOS, _rewardedIDAndroidTest, _rewardedIDAndroid);
    StartNetwork("");
}

void GoogleAdMobProxy::LoadInterstitial() {
    // The current time makes the unit due at the next OnPostTick. Asking again before that pass
    // overwrites the entry, so it still leads to one request.
    if (Has(InterstitialID)) _interstitialReloadTimeMap[*InterstitialID] = GameClock();
}

void GoogleAdMobProxy::LoadRewarded() {
    if (Has(RewardedID)) _rewardedReloadTimeMap[*RewardedID] = GameClock();
}

void GoogleAdMobProxy::LoadBanner() {
    if (!Has(BannerID)) return;
    HideBanner();
    Network().CreateBanner(*BannerID);
}

void GoogleAdMobProxy::ShowInterstitial() {
    if (Has(InterstitialID)) Network().ShowInterstitial(*InterstitialID);
}
void GoogleAdMobProxy::ShowRewarded() {
    if (Has(RewardedID)) Network().ShowRewarded(*RewardedID);
}
void GoogleAdMobProxy::ShowBanner() {
    if (Has(BannerID)) Network().ShowBanner(*BannerID);
}
void GoogleAdMobProxy::HideBanner() {
    if (Has(BannerID)) Network().HideBanner(*BannerID);
}
void GoogleAdMobProxy::UnloadBanner() {
    if (Has(BannerID)) Network().DestroyBanner(*BannerID);
}

}  // namespace Game::Services
