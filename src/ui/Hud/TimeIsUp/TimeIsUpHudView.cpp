/*
 * Binds the two buttons and the reward label by field name; the mediator attaches the behaviour
 * through the getters.
 */
#include "ui/Hud/TimeIsUp/TimeIsUpHudView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Game::UI::Hud {

void TimeIsUpHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("RestartBtn", _restartBtn, true);
    b.Ref("AdsBtn", _adsBtn, true);
    b.Ref("RewardText", _rewardText, true);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::TimeIsUpHudView);

}  // namespace Game::UI::Hud
