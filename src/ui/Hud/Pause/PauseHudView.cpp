/*
 * Binds the pause screen's three buttons by name, which has to happen before the mediator adds its
 * click listeners.
 */
#include "ui/Hud/Pause/PauseHudView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"

namespace Game::UI::Hud {

void PauseHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("CloseBtn", _closeBtn, true);
    b.Ref("QuitBtn", _quitBtn, true);
    b.Ref("ContinueBtn", _continueBtn, true);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::PauseHudView);

}  // namespace Game::UI::Hud
