// Minimal until its screen/module lands.
#include "ui/Hud/Shop/ShopHudView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::UI::Hud::ShopHudView);
