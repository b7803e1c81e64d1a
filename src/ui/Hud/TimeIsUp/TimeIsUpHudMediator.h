// Minimal until its screen/module lands.
#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/TimeIsUp/TimeIsUpHudView.h"

namespace Game::UI::Hud {

class TimeIsUpHudMediator : public Game::UI::Core::Mediator<TimeIsUpHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI::Hud
