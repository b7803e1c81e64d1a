#pragma once
#include <memory>
#include <vector>

#include "core/Fwd.h"
#include "core/Inject.h"
#include "core/TimerDelayer.h"
#include "engine/Fwd.h"
#include "game/Config/Fwd.h"
#include "game/Managers/Fwd.h"
#include "gameplay/Fwd.h"
#include "gameplay/Level/Fwd.h"
#include "services/Fwd.h"
#include "ui/Fwd.h"
#include "ui/Hud/LevelComplete/LevelCompleteHudView.h"
#include "ui/Mediator.h"

namespace Game::UI::Hud {

// Records the won level (next level and stars saved at once), offers one new kind of good and leads on
// to the next level. Ordinary goods unlock at once; premium ones after a rewarded ad, and the next button
// then waits a few seconds so the offer is seen.
class LevelCompleteHudMediator : public UI::Mediator<LevelCompleteHudView> {
    SHELFMATCH_INJECTABLE(LevelCompleteHudMediator, UI::Mediator<LevelCompleteHudView>)
    SHELFMATCH_INJECT(private, UI::HudManager, _hudManager)
    SHELFMATCH_INJECT(private, Game::Services::GameAnalyticManager, _gameAnalyticManager)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)
    SHELFMATCH_INJECT(private, Game::Config::GameConfig, _config)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(private, Game::Services::AdsManager, _adsManager)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)

public:
    static constexpr float _nextButtonDelay = 3.0f;

    LevelCompleteHudMediator();
    ~LevelCompleteHudMediator() override;

    void Show() override;
    void Hide() override;

    void OnNextButtonClick();
    void OnAdsButtonClick();
    void OnRewardedWatched();
    void OnTick();

    // The good offered for `level`: a random candidate of the premium list on every
    // PremiumGoodLevelMultiple-th level (never level 0), of the ordinary list otherwise; nullptr when the
    // chosen list is empty. Default and already unlocked goods are never candidates.
    Config::GoodConfig* GetRewardConfig(int level) const;
    Config::GoodConfig* GoodConfigResult() const { return _goodConfigResult; }
    bool IsPremium() const { return _isPremium; }

private:
    void SetGoodUnlocked(int id);
    void RewardStatusText(bool isPremium, bool isLocked);
    void AdsButtonVisibility(bool value);
    void NextButtonVisibility(bool value);
    void SetViewFromCamera();

    std::vector<Level::GoodView*> _items;
    Game::Core::TimerDelayer _timerDelayer;
    Config::GoodConfig* _goodConfigResult = nullptr;
    bool _isPremium = false;
    float _rotationSpeed = 0;
    std::unique_ptr<Engine::RenderTexture> _renderTexture;
};

}  // namespace Game::UI::Hud
