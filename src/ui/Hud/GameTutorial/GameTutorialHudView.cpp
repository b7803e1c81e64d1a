/*
 * Binds the tutorial screen's one reference, the hand, which its mediator fetches through
 * TutorialHand().
 */
#include "ui/Hud/GameTutorial/GameTutorialHudView.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/Hud/GameTutorial/TutorialHandView.h"

namespace Game::UI::Hud {

void GameTutorialHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("tutorialHand", _tutorialHand, true);
}

}  // namespace Game::UI::Hud

SHELFMATCH_COMPONENT(Game::UI::Hud::GameTutorialHudView);
