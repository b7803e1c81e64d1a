// Minimal until its screen/module lands.
#include "ui/Hud/GameMenu/GameMenuHudView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::UI::Hud::GameMenuHudView);
