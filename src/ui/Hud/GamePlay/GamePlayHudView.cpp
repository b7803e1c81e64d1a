/*
 * Draws the level bar's labels from the level model and the wallet. OnModelChanged refreshes
 * stars, time and cash and passes the low-time state to the optional clock view, but skips the
 * level label while its number stays the same. Cash can also be redrawn alone through ShowCash,
 * and a change in held-back stars repeats the whole draw with the current model.
 */
#include "ui/Hud/GamePlay/GamePlayHudView.h"

#include <algorithm>

#include "core/Utilities/DateUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Domain/Wallet.h"
#include "game/GameConstants.h"
#include "gameplay/LevelManager.h"
#include "publisher/LocalizationManager.h"
#include "publisher/LocalizationText.h"
#include "ui/Hud/GamePlay/LevelClockView.h"
#include "ui/Hud/TextFormat.h"

namespace Game::UI::Hud {

void GamePlayHudView::OnModelChanged(Gameplay::LevelModel* model) {
    if (!model) return;
    // The clock redraws the bar every second; the level label is built again only when it changes.
    if (model->Level != _shownLevel) {
        // Starts at -1, so the tutorial's level 0 also counts as a change on the first draw.
        _shownLevel = model->Level;
        // The level is captured by value, so the text can be built without the model.
        Publishing::LocalizationText::Show(_txtLevel, [level = model->Level] {
            return level != 0
                       ? Publishing::LocalizationManager::Format(kLevelCountKey, {std::to_string(level)})
                       : Publishing::LocalizationManager::Tr(kTutorialKey);
        });
    }
    // With 7 stars in the model and 3 in flight the label shows 4; the clamp stops it from going
    // below zero.
    FormatInto(_starText, _starsPattern, GameConstants::StarIcon, std::max(0, model->Stars - _starsHeldBack));
    _txtStar->SetText(_starText);
    // "MM:SS" fits the short-string buffer, so the clock text costs no allocation either.
    FormatInto(_timeText, _timeCountFormat, GameConstants::TimerIcon,
               Core::DateUtils::DateToMMSS(model->Time));
    _txtTime->SetText(_timeText);
    if (_clockView) {
        // Whole seconds, rounded down: 0.4 seconds left gives 0 and can still count as low, while
        // a time of exactly zero does not.
        const int64_t left = model->Time.ticks / Core::TimeSpan::kTicksPerSecond;
        const bool low = model->Time.ticks > 0 && left <= Gameplay::LevelManager::kLowTimeSeconds;
        _clockView->Show(low, left);
    }
    ShowCash(Domain::Wallet::Balance());
}

void GamePlayHudView::ShowCash(int balance) {
    FormatInto(_cashText, _cashPattern, GameConstants::CashIcon, balance);
    _txtCash->SetText(_cashText);
}

void GamePlayHudView::OnDestroy() {
    Domain::Wallet::ON_CHANGED.Remove(Core::Callback<int>(this, &GamePlayHudView::ShowCash));
    BaseHudWithModel::OnDestroy();
}

void GamePlayHudView::SetStarsHeldBack(int count) {
    if (count == _starsHeldBack) return;
    _starsHeldBack = count;
    // Without a model the count is only stored and applies from the next draw.
    if (Model()) OnModelChanged(Model());
}

void GamePlayHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("SettingsButton", _settingsButton, true);
    b.Ref("ShopButton", _shopButton, true);
    b.Ref("TxtLevel", _txtLevel, true);
    b.Ref("TxtStar", _txtStar, true);
    b.Ref("TxtTime", _txtTime, true);
    b.Ref("TxtCash", _txtCash, true);
    b.Ref("CompleteLvlButton", _completeLvlButton, true);
    b.Ref("ClockView", _clockView);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::GamePlayHudView);

}  // namespace Game::UI::Hud
