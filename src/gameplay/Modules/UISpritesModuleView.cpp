// Minimal until its screen/module lands.
#include "gameplay/Modules/UISpritesModuleView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::Modules::UISpritesModuleView);
