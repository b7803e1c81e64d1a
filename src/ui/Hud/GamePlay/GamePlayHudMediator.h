// Minimal until its screen/module lands.
#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/GamePlay/GamePlayHudView.h"

namespace Game::UI::Hud {

class GamePlayHudMediator : public Game::UI::Core::Mediator<GamePlayHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI::Hud
