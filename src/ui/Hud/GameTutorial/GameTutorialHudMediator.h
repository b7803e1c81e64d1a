// Minimal until its screen/module lands.
#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/GameTutorial/GameTutorialHudView.h"

namespace Game::UI::Hud {

class GameTutorialHudMediator : public Game::UI::Core::Mediator<GameTutorialHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI::Hud
