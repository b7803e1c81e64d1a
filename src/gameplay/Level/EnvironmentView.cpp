// Minimal until its screen/module lands.
#include "gameplay/Level/EnvironmentView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::Level::EnvironmentView);
