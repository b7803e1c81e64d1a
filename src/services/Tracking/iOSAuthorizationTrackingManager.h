#pragma once

namespace Game::Services {

// iOS App Tracking Transparency at start-up; elsewhere it only says why nothing was checked.
class iOSAuthorizationTrackingManager {
public:
    void Initialize();
    void RequestAuthorizationTracking();
    void Dispose() {}
};

}  // namespace Game::Services
