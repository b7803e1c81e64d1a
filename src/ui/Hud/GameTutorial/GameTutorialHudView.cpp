// Minimal until its screen/module lands.
#include "ui/Hud/GameTutorial/GameTutorialHudView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::UI::Hud::GameTutorialHudView);
