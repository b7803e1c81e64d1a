// Minimal until its screen/module lands.
#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/Shop/ShopHudView.h"

namespace Game::UI::Hud {

class ShopHudMediator : public Game::UI::Core::Mediator<ShopHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI::Hud
