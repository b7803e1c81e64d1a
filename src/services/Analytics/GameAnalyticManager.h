#pragma once
#include <string>

#include "core/IDisposable.h"
#include "core/OneListener.h"
#include "game/Config/Fwd.h"

namespace Game::Services {

// Decides once at start whether analytics events are sent, and carries custom events to the level's
// analytics module.
class GameAnalyticManager : public Core::IDisposable {
public:
    Core::OneListener<std::string> ON_CUSTOM_EVENT;

    bool IsActive() const { return _isActive; }
    // Active, except in a development build whose configuration does not send from debug builds.
    void Initialize(const Config::GameConfig& config);
    void FireSendCustomEvent(const std::string& eventName);
    void Dispose() override {}

private:
    bool _isActive = false;
};

}  // namespace Game::Services
