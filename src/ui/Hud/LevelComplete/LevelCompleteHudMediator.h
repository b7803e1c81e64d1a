// Minimal until its screen/module lands.
#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/LevelComplete/LevelCompleteHudView.h"

namespace Game::UI::Hud {

class LevelCompleteHudMediator : public Game::UI::Core::Mediator<LevelCompleteHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI::Hud
