#include "services/Vibration/VibrateModule.h"

#include "core/Callback.h"
#include "engine/platform/Haptics.h"
#include "game/Managers/GameManager.h"

namespace Game::Services {

void VibrateModule::Initialize() {
    _gameManager->ON_VIBRATE.Add(Core::Callback(this, &VibrateModule::InternalVibrate));
}
void VibrateModule::Dispose() {
    _gameManager->ON_VIBRATE.Remove(Core::Callback(this, &VibrateModule::InternalVibrate));
}

void VibrateModule::InternalVibrate() {
    // The player's switch is honoured here: a switch that does nothing would be a plainly wrong result.
    if (_gameManager->Model && _gameManager->Model->IsVibration) Engine::Haptics::Vibrate(kVibrateMs);
}

}  // namespace Game::Services
