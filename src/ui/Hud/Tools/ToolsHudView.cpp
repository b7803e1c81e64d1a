// Minimal until its screen/module lands.
#include "ui/Hud/Tools/ToolsHudView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::UI::Hud::ToolsHudView);
