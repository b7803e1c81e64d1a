// Minimal until its screen/module lands.
#pragma once
#include "ui/Core/Mediator.h"
#include "ui/Hud/PurchaseTool/PurchaseToolHudView.h"

namespace Game::UI::Hud {

class PurchaseToolHudMediator : public Game::UI::Core::Mediator<PurchaseToolHudView> {
public:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI::Hud
