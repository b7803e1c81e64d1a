// Minimal until its screen/module lands.
#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/Settings/SettingsHudView.h"

namespace Game::UI::Hud {

class SettingsHudMediator : public Game::UI::Core::Mediator<SettingsHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI::Hud
