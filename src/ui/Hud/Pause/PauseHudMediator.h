// Minimal until its screen/module lands.
#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/Pause/PauseHudView.h"

namespace Game::UI::Hud {

class PauseHudMediator : public Game::UI::Core::Mediator<PauseHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI::Hud
