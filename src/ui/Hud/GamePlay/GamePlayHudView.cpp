// Minimal until its screen/module lands.
#include "ui/Hud/GamePlay/GamePlayHudView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::UI::Hud::GamePlayHudView);
