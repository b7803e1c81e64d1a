#include "services/Ads/AppLovinAdsProxy.h"

#include <stdexcept>
#include <string>

namespace Game::Services {

namespace {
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
    if (Has(kRewardedID)) Network().LoadRewarded(kRewardedID);
}
void AppLovinAdsProxy::ShowRewarded() {
    if (Has(kRewardedID)) Network().ShowRewarded(kRewardedID);
}
void AppLovinAdsProxy::LoadInterstitial() {
    if (Has(kInterstitialID)) Network().LoadInterstitial(kInterstitialID);
}
void AppLovinAdsProxy::ShowInterstitial() {
    throw std::logic_error("AppLovinAdsProxy.ShowInterstitial is not implemented");
}
void AppLovinAdsProxy::LoadBanner() {
    if (Has(kBannerID)) Network().CreateBanner(kBannerID);
}
void AppLovinAdsProxy::ShowBanner() {
    if (Has(kBannerID)) Network().ShowBanner(kBannerID);
}
void AppLovinAdsProxy::HideBanner() {
    if (Has(kBannerID)) Network().HideBanner(kBannerID);
}
void AppLovinAdsProxy::UnloadBanner() {
    if (Has(kBannerID)) Network().DestroyBanner(kBannerID);
}

}  // namespace Game::Services
