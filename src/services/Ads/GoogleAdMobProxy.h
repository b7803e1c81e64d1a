#pragma once
#include <optional>
#include <string>

#include "services/Ads/NetworkAdsProxy.h"

namespace Game::Services {

// The AdMob network: the network's public sample units in debug builds, the production units (empty
// until configured) otherwise, and no units at all off iPhone and Android, where every load is skipped.
class GoogleAdMobProxy : public NetworkAdsProxy {
public:
    static constexpr const char* _interstitialIDiOSTest = "ca-app-pub-3940256099942544/4411468910";
    static constexpr const char* _bannerIDiOSTest = "ca-app-pub-3940256099942544/2934735716";
    static constexpr const char* _rewardedIDiOSTest = "ca-app-pub-3940256099942544/1712485313";
    static constexpr const char* _interstitialIDAndroidTest = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* _bannerIDAndroidTest = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* _rewardedIDAndroidTest = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* _interstitialIDiOS = "";
    static constexpr const char* _bannerIDiOS = "";
    static constexpr const char* _rewardedIDiOS = "";
    static constexpr const char* _interstitialIDAndroid = "";
    static constexpr const char* _bannerIDAndroid = "";
    static constexpr const char* _rewardedIDAndroid = "";

    explicit GoogleAdMobProxy(Game::Core::Timer* timer);

    // The units in use, chosen by Initialize; absent (nullopt) off iPhone and Android.
    std::optional<std::string> InterstitialID, BannerID, RewardedID;

    void Initialize() override;
    void LoadRewarded() override;
    void ShowRewarded() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void UnloadBanner() override;

    // Tests run the proxy as if on another platform.
    enum class Platform { Other, IPhone, Android };
    static void OverridePlatform(std::optional<Platform> platform);

private:
    std::optional<std::string> Pick(const char* iosTest, const char* ios, const char* androidTest,
                                    const char* android) const;
    static bool Has(const std::optional<std::string>& unit) { return unit && !unit->empty(); }
    bool _isDebugBuild = false;
};

}  // namespace Game::Services
