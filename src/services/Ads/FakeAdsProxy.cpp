#include "services/Ads/FakeAdsProxy.h"

#include <stdexcept>
#include <string>

#include "core/ActionExtentions.h"
#include "core/Log.h"
#include "publisher/Constant.h"

namespace Game::Services {

void FakeAdsProxy::ShowRewarded() {
    Game::Core::Log::Info("获取提示");
    Game::Core::Log::Info(std::string("Show ad ") + _fakeRewardedId);
    if (!Constant::instance)
        throw std::runtime_error("FakeAdsProxy: no publisher bridge (Constant) in the scene");
    std::weak_ptr<FakeAdsProxy*> self = _self;
    Constant::instance->openVideo([self] {
        if (auto proxy = self.lock()) ActionExtentions::SafeInvoke((*proxy)->ON_REWARDED_WATCHED);
    });
}

void FakeAdsProxy::ShowInterstitial() {
    Game::Core::Log::Info("222");
    Game::Core::Log::Info(std::string("Show ad ") + _fakeInterstitialId);
    ActionExtentions::SafeInvoke(ON_INTERSTITIAL_WATCHED);
}

}  // namespace Game::Services
