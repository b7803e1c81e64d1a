#include "services/Ads/FakeAdsProxy.h"

#include <string>

#include "core/ActionExtentions.h"
#include "core/Log.h"

namespace Game::Services {

void FakeAdsProxy::ShowRewarded() {
    Game::Core::Log::Info("获取提示");
    Game::Core::Log::Info(std::string("Show ad ") + _fakeRewardedId);
    // The publisher bridge's rewarded video completes this with ON_REWARDED_WATCHED; it is wired in
    // when the publisher layer lands.
}

void FakeAdsProxy::ShowInterstitial() {
    Game::Core::Log::Info("222");
    Game::Core::Log::Info(std::string("Show ad ") + _fakeInterstitialId);
    ActionExtentions::SafeInvoke(ON_INTERSTITIAL_WATCHED);
}

}  // namespace Game::Services
