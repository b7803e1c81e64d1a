/*
 * Tests the running platform first and, off iOS, writes one log line per call about App Tracking
 * Transparency. No state is kept, so the calls do not depend on each other's order.
 */
#include "services/Tracking/iOSAuthorizationTrackingManager.h"

#include "core/GameStartBehaviour.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"

namespace Game::Services {
namespace {
// A plain char pointer, so each use wraps it in std::string before joining a literal to it.
constexpr const char* kPrefix = "iOS Support: ";
}

void iOSAuthorizationTrackingManager::Initialize() {
    if (Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer)
        return;  // status check lands with iOS
    Engine::EngineLog::Write(
        Engine::LogLevel::Info,
        std::string(kPrefix) +
            "App Tracking Transparency status not checked, because the platform is not iOS.");
}

void iOSAuthorizationTrackingManager::RequestAuthorizationTracking() {
    if (Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer) return;
    // Logged as a warning, where Initialize logs information, since here a caller asked for a
    // dialog this platform does not have.
    Engine::EngineLog::Write(Engine::LogLevel::Warning,
                             std::string(kPrefix) +
                                 "Tried to request iOS App Tracking Transparency native dialog, but the "
                                 "current platform is not iOS.");
}

SHELFMATCH_ROOT_OBJECT(Game::Services::iOSAuthorizationTrackingManager, TrackingManager);

}  // namespace Game::Services
