// Minimal until its screen/module lands.
#pragma once
#include "game/States/GamePlayState.h"

namespace Game::States {

// The tutorial level: the play state plus the step tracker, the slot restriction and the hand.
class GameTutorialState : public GamePlayState {
public:
    void Initialize() override { GamePlayState::Initialize(); }
    void Dispose() override { GamePlayState::Dispose(); }
};

}  // namespace Game::States
