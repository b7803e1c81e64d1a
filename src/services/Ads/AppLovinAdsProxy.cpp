/*
 * Forwards ad requests to the network for units fixed at compile time. A call whose unit is absent
 * does nothing, apart from ShowInterstitial, which throws whatever the unit. Initialize joins the
 * timer before it starts the network, since the network may report ready during the start.
 */
#include "services/Ads/AppLovinAdsProxy.h"

#include <stdexcept>
#include <string>

namespace Game::Services {

namespace {
// A null pointer counts as absent, like an empty string, and is tested before it is read.
bool Has(const char* unit) {
    return unit && *unit;
}
}  // namespace

AppLovinAdsProxy::AppLovinAdsProxy(Game::Core::Timer* timer) : NetworkAdsProxy(timer, "AppLovin") {}

void AppLovinAdsProxy::Initialize() {
    BaseAdsProxy::Initialize();
    StartNetwork(_kKeySDK);
}

void AppLovinAdsProxy::LoadRewarded() {
    // Sent to the network at once, whereas the AdMob proxy schedules its loads for the post-tick
    // pass.
    if (Has(RewardedID)) Network().LoadRewarded(RewardedID);
}
void AppLovinAdsProxy::ShowRewarded() {
    if (Has(RewardedID)) Network().ShowRewarded(RewardedID);
}
void AppLovinAdsProxy::LoadInterstitial() {
    if (Has(InterstitialID)) Network().LoadInterstitial(InterstitialID);
}
void AppLovinAdsProxy::ShowInterstitial() {
    throw std::logic_error("AppLovinAdsProxy.ShowInterstitial is not implemented");
}
void AppLovinAdsProxy::LoadBanner() {
    if (Has(BannerID)) Network().CreateBanner(BannerID);
}
void AppLovinAdsProxy::ShowBanner() {
    if (Has(BannerID)) Network().ShowBanner(BannerID);
}
void AppLovinAdsProxy::HideBanner() {
    if (Has(BannerID)) Network().HideBanner(BannerID);
}
void AppLovinAdsProxy::UnloadBanner() {
    if (Has(BannerID)) Network().DestroyBanner(BannerID);
}

}  // namespace Game::Services
