// Minimal until its screen/module lands.
#include "ui/Hud/PurchaseTool/PurchaseToolHudView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::UI::Hud::PurchaseToolHudView);
