// Minimal until its screen/module lands.
#include "ui/Hud/LevelComplete/LevelCompleteHudView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::UI::Hud::LevelCompleteHudView);
