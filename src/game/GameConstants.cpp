/*
 * Asks the engine about the build and device at each call.
 */
#include "game/GameConstants.h"

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"

namespace Game {

bool GameConstants::IsDebugBuild() {
    return Engine::Application::isDevelopmentBuild();
}

bool GameConstants::IsDebugIPad() {
    // Searching backwards from position 0 can match only a leading "iPad".
    return IsDebugBuild() && Engine::Device::deviceModel().rfind("iPad", 0) == 0;
}

}  // namespace Game
