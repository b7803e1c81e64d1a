// Minimal until its screen/module lands.
#include "ui/Hud/Settings/SettingsHudView.h"

#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::UI::Hud::SettingsHudView);
