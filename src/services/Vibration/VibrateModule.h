#pragma once
#include "core/Module.h"
#include "game/Managers/Fwd.h"

namespace Game::Services {

// Turns the level's vibrate requests (a good picked up or landing, vibration switched on) into a short
// device vibration, when the player has vibration on.
class VibrateModule : public Game::Core::Module<> {
    SHELFMATCH_INJECTABLE(VibrateModule, Game::Core::Module<>)
    SHELFMATCH_INJECT(private, Managers::GameManager, _gameManager)

public:
    static constexpr int kVibrateMs = 40;

    void Initialize() override;
    void Dispose() override;
    void InternalVibrate();
};

}  // namespace Game::Services
