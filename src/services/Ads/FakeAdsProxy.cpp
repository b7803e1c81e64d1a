/*
 * Plays the part of an ad provider without a network: a rewarded request opens the publisher's
 * video, and an interstitial raises its watched event before the call returns.
 */
#include "services/Ads/FakeAdsProxy.h"

#include <stdexcept>
#include <string>

#include "core/ActionExtensions.h"
#include "core/Log.h"
#include "publisher/Publisher.h"

namespace Game::Services {

void FakeAdsProxy::ShowRewarded() {
    Game::Core::Log::Info("获取提示");
    Game::Core::Log::Info(std::string("Show ad ") + _fakeRewardedId);
    if (!Publishing::Publisher::instance)
        throw std::runtime_error("FakeAdsProxy: no publisher bridge (Publisher) in the scene");
    // The callback holds only a weak pointer to _self, which dies with the proxy; lock then yields
    // null and nothing is invoked.
    std::weak_ptr<FakeAdsProxy*> self = _self;
    Publishing::Publisher::instance->openVideo([self] {
        if (auto proxy = self.lock()) Core::ActionExtensions::SafeInvoke((*proxy)->ON_REWARDED_WATCHED);
    });
}

void FakeAdsProxy::ShowInterstitial() {
    Game::Core::Log::Info("222");
    Game::Core::Log::Info(std::string("Show ad ") + _fakeInterstitialId);
    Core::ActionExtensions::SafeInvoke(ON_INTERSTITIAL_WATCHED);
}

}  // namespace Game::Services
