#include "ui/Hud/GamePlay/GamePlayHudView.h"

#include "core/Utilities/DateUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"
#include "ui/Hud/TextFormat.h"

namespace Game::UI::Hud {

void GamePlayHudView::OnModelChanged(Game::Domain::LevelModel* model) {
    if (!model) return;
    _txtLevel->SetText(model->Level != 0 ? Format(_levelCountFormat, model->Level)
                                         : std::string(_lvlTutorial));
    _txtStar->SetText(Format(_starsPattern, GameConstants::StarIcon, model->Stars));
    _txtTime->SetText(
        Format(_timeCountFormat, GameConstants::TimerIcon, ::Utilities::DateUtils::DateToMMSS(model->Time)));
    _txtCash->SetText(Format(_cashPattern, GameConstants::CashIcon, model->Cash));
}

void GamePlayHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("SettingsButton", _settingsButton, true);
    b.Ref("ShopButton", _shopButton, true);
    b.Ref("TxtLevel", _txtLevel, true);
    b.Ref("TxtStar", _txtStar, true);
    b.Ref("TxtTime", _txtTime, true);
    b.Ref("TxtCash", _txtCash, true);
    b.Ref("CompleteLvlButton", _completeLvlButton, true);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::GamePlayHudView);

}  // namespace Game::UI::Hud
