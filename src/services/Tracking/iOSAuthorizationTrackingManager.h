#pragma once
#include "core/IDisposable.h"

namespace Game::Services {

// iOS App Tracking Transparency at start-up; elsewhere it only says why nothing was checked.
class iOSAuthorizationTrackingManager : public Core::IDisposable {
public:
    void Initialize();
    void RequestAuthorizationTracking();
    void Dispose() override {}
};

}  // namespace Game::Services
