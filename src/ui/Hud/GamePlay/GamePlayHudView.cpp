#include "ui/Hud/GamePlay/GamePlayHudView.h"

#include "core/Utilities/DateUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Domain/Wallet.h"
#include "game/GameConstants.h"
#include "ui/Hud/TextFormat.h"

namespace Game::UI::Hud {

void GamePlayHudView::OnModelChanged(Game::Domain::LevelModel* model) {
    if (!model) return;
    if (model->Level != 0)
        FormatInto(_levelText, _levelCountFormat, model->Level);
    else
        _levelText.assign(_lvlTutorial);
    _txtLevel->SetText(_levelText);
    FormatInto(_starText, _starsPattern, GameConstants::StarIcon, model->Stars);
    _txtStar->SetText(_starText);
    // "MM:SS" fits the short-string buffer, so the clock text costs no allocation either.
    FormatInto(_timeText, _timeCountFormat, GameConstants::TimerIcon,
               ::Utilities::DateUtils::DateToMMSS(model->Time));
    _txtTime->SetText(_timeText);
    ShowCash(Domain::Wallet::Balance());
}

void GamePlayHudView::ShowCash(int balance) {
    FormatInto(_cashText, _cashPattern, GameConstants::CashIcon, balance);
    _txtCash->SetText(_cashText);
}

void GamePlayHudView::OnDestroy() {
    Domain::Wallet::ON_CHANGED.Remove(Callback<int>(this, &GamePlayHudView::ShowCash));
    BaseHudWithModel::OnDestroy();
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
