// Minimal until its screen/module lands.
#include "ui/Hud/TimeIsUp/TimeIsUpHudView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::UI::Hud::TimeIsUpHudView);
