// Minimal until its screen/module lands.
#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/GameMenu/GameMenuHudView.h"

namespace Game::UI::Hud {

class GameMenuHudMediator : public Game::UI::Core::Mediator<GameMenuHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI::Hud
