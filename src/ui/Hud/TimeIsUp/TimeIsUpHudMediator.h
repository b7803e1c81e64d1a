#pragma once
#include <memory>

#include "core/Inject.h"
#include "game/Config/Fwd.h"
#include "gameplay/Fwd.h"
#include "services/Fwd.h"
#include "ui/Fwd.h"
#include "ui/Hud/TimeIsUp/TimeIsUpHudView.h"
#include "ui/Mediator.h"

namespace Game::UI::Hud {

// Restart rebuilds the same level; a watched video continues it with the configured extra time.
class TimeIsUpHudMediator : public UI::Mediator<TimeIsUpHudView> {
    SHELFMATCH_INJECTABLE(TimeIsUpHudMediator, UI::Mediator<TimeIsUpHudView>)
    SHELFMATCH_INJECT(private, UI::HudManager, _hudManager)
    SHELFMATCH_INJECT(private, Game::Services::GameAnalyticManager, _gameAnalyticManager)
    SHELFMATCH_INJECT(private, Game::Services::AdsManager, _adsManager)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, Game::Config::GameConfig, _config)

public:
    static constexpr const char* _rewardFormat = "{0} +{1}";

    void Show() override;
    void Hide() override;

    void OnRestartBtnClick();
    void OnAdsBtnClick();
    void OnRewardedWatched();

private:
    float _addDurationInSeconds = 0;
    // Open between Show and Hide; shared with a pending video's callback, which may outlive the screen.
    std::shared_ptr<bool> _shown = std::make_shared<bool>(false);
};

}  // namespace Game::UI::Hud
