/*
 * Binds the tool slots as one list, which the mediator walks to attach and detach models.
 */
#include "ui/Hud/Tools/ToolsHudView.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/Hud/Tools/ToolSlotView.h"

namespace Game::UI::Hud {

void ToolsHudView::Bind(Engine::FieldBinder& b) {
    b.Refs("ToolSlots", _toolSlots, true);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::ToolsHudView);

}  // namespace Game::UI::Hud
