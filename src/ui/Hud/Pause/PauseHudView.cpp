// Minimal until its screen/module lands.
#include "ui/Hud/Pause/PauseHudView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::UI::Hud::PauseHudView);
