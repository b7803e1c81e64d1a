/*
 * Ties OnPostTick to the timer from Initialize until Dispose; both use the timer unchecked, so it
 * must not be null.
 */
#include "services/Ads/BaseAdsProxy.h"

#include "core/Timer.h"

namespace Game::Services {

void BaseAdsProxy::Initialize() {
    _timer->POST_TICK.Add(Core::Callback(this, &BaseAdsProxy::OnPostTick));
}
void BaseAdsProxy::Dispose() {
    _timer->POST_TICK.Remove(Core::Callback(this, &BaseAdsProxy::OnPostTick));
}

}  // namespace Game::Services
