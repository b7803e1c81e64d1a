// Minimal until its screen/module lands.
#include "gameplay/Modules/EffectsModuleView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::Modules::EffectsModuleView);
