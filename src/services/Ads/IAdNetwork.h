#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Game::Services {

// What an ad network tells its proxy. Calls arrive on the main thread.
class IAdNetworkListener {
public:
    virtual ~IAdNetworkListener() = default;
    virtual void OnSdkInitializedEvent() = 0;
    virtual void OnInterstitialAdLoadedEvent(const std::string& unit) = 0;
    virtual void OnInterstitialAdLoadFailedEvent(const std::string& unit) = 0;
    virtual void OnRewardedAdLoadedEvent(const std::string& unit) = 0;
    virtual void OnRewardedAdLoadFailedEvent(const std::string& unit) = 0;
    // The ad appeared on screen.
    virtual void OnInterstitialDisplayedEvent(const std::string& unit) = 0;
    // The ad was closed by the player.
    virtual void OnInterstitialHiddenEvent(const std::string& unit) = 0;
    virtual void OnRewardedAdHiddenEvent(const std::string& unit) = 0;
};

// An outside ad network as the network proxies drive it: start it, request ads per unit, show them and
// hold a banner. Results come back through the listener given to Start.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    virtual void Start(const std::string& sdkKey, IAdNetworkListener& listener) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void ShowRewarded(const std::string& unit) = 0;
    virtual void CreateBanner(const std::string& unit) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;

    // The network a proxy talks to, by the network's name ("AppLovin", "AdMob"). No network library is
    // linked into this build, so the default is the no-network stand-in; tests install a scripted one.
    using Factory = std::function<std::unique_ptr<IAdNetwork>(const std::string& networkName)>;
    static std::unique_ptr<IAdNetwork> Create(const std::string& networkName);
    // Replaces the factory (an empty one restores the default); returns the old one.
    static Factory SetFactory(Factory factory);
};

// Where no network library exists: it reports itself ready, loads nothing and shows nothing, so the
// proxies run their whole path and no ad ever appears.
class NoAdNetwork final : public IAdNetwork {
public:
    void Start(const std::string& sdkKey, IAdNetworkListener& listener) override;
    void LoadInterstitial(const std::string&) override {}
    void LoadRewarded(const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
    void ShowRewarded(const std::string&) override {}
    void CreateBanner(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
};

}  // namespace Game::Services
