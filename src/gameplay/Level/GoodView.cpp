// Minimal until its screen/module lands.
#include "gameplay/Level/GoodView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::Level::GoodView);
