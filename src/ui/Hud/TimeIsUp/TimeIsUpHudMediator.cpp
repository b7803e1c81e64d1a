/*
 * Runs the choice offered when time is up. Restart closes the screen and raises ON_RESTART_ASKED.
 * The ads button opens a video, and its reward can arrive by two routes: the video's own callback
 * or the ads manager's ON_REWARDED_WATCHED. Both end in OnRewardedWatched, where the `_shown` flag
 * lets the level be continued only while the screen is open.
 */
#include "ui/Hud/TimeIsUp/TimeIsUpHudMediator.h"

#include "publisher/LocalizationText.h"
#include "ui/Hud/LocalizedTexts.h"

#include "core/ActionExtensions.h"
#include "core/Log.h"
#include "core/Utilities/MathUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Config/GameConfig.h"
#include "game/GameConstants.h"
#include "gameplay/LevelManager.h"
#include "publisher/Publisher.h"
#include "services/Ads/AdsManager.h"
#include "ui/Hud/TextFormat.h"
#include "ui/HudManager.h"

namespace Game::UI::Hud {

void TimeIsUpHudMediator::Show() {
    *_shown = true;
    _addDurationInSeconds = _config->AddDurationInSeconds;
    // The seconds are copied into the lambda, so the label can be rebuilt without reaching back
    // into this mediator.
    Publishing::LocalizationText::Show(_view->RewardText(), [seconds = _addDurationInSeconds] {
        return Format(_rewardFormat, GameConstants::TimerIcon, LocalizedDuration(seconds));
    });
    _view->RestartBtn()->onClick.AddListener(this, &TimeIsUpHudMediator::OnRestartBtnClick);
    _view->AdsBtn()->onClick.AddListener(this, &TimeIsUpHudMediator::OnAdsBtnClick);
    _adsManager->ON_REWARDED_WATCHED.Add(Core::Callback(this, &TimeIsUpHudMediator::OnRewardedWatched));
}

// Mirrors Show: each listener added there is removed here, and the cleared flag turns away a video
// that finishes later.
void TimeIsUpHudMediator::Hide() {
    *_shown = false;
    _view->RestartBtn()->onClick.RemoveListener(this, &TimeIsUpHudMediator::OnRestartBtnClick);
    _view->AdsBtn()->onClick.RemoveListener(this, &TimeIsUpHudMediator::OnAdsBtnClick);
    _adsManager->ON_REWARDED_WATCHED.Remove(Core::Callback(this, &TimeIsUpHudMediator::OnRewardedWatched));
}

void TimeIsUpHudMediator::OnRestartBtnClick() {
    InternalHide();
    Core::ActionExtensions::SafeInvoke(_hudManager->ON_RESTART_ASKED);
}

void TimeIsUpHudMediator::OnAdsBtnClick() {
    // The callback holds its own share of the flag and tests it before touching `this`. If the
    // screen was closed and destroyed during the video, the flag still exists and reads false.
    if (Publishing::Publisher::instance)
        Publishing::Publisher::instance->openVideo([this, shown = _shown] {
            if (*shown) OnRewardedWatched();
        });
    else
        Game::Core::Log::Warning("TimeIsUpHudMediator: no publisher bridge in the scene, no video");
    Game::Core::Log::Info("点击看广告增加时间的按钮");
}

void TimeIsUpHudMediator::OnRewardedWatched() {
    if (!*_shown) return;  // the video and the ads manager may both report one ad
    Game::Core::Log::Info("点击看广告增加时间的按钮2");
    // Uses the duration stored by Show, so the time granted is the time the label promised.
    _levelManager->ContinueLevel(_addDurationInSeconds);
    InternalHide();
}

}  // namespace Game::UI::Hud
