#include "services/Ads/BaseAdsProxy.h"

#include "core/Timer.h"

namespace Game::Services {

void BaseAdsProxy::Initialize() {
    _timer->POST_TICK.Add(Callback(this, &BaseAdsProxy::OnPostTick));
}
void BaseAdsProxy::Dispose() {
    _timer->POST_TICK.Remove(Callback(this, &BaseAdsProxy::OnPostTick));
}

}  // namespace Game::Services
