// Minimal until its screen/module lands.
#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/Tools/ToolsHudView.h"

namespace Game::UI::Hud {

class ToolsHudMediator : public Game::UI::Core::Mediator<ToolsHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI::Hud
