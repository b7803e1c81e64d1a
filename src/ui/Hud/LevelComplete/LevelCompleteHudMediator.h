#pragma once
#include <memory>
#include <vector>

#include "core/Inject.h"
#include "core/TimerDelayer.h"
#include "ui/Hud/LevelComplete/LevelCompleteHudView.h"
#include "ui/Mediator.h"

namespace Engine {
class RenderTexture;
}
namespace Game::Config {
class GameConfig;
class GoodConfig;
}  // namespace Game::Config
namespace Game::Core {
class Timer;
}  // namespace Game::Core
namespace Game::Level {
class GoodView;
}
namespace Game::Managers {
class GameManager;
class LevelManager;
}  // namespace Game::Managers
namespace Game::Services {
class AdsManager;
class GameAnalyticManager;
}  // namespace Game::Services

namespace Game::UI::Core {
class HudManager;
}

namespace Game::UI::Hud {

// Records the won level (next level and stars saved at once), offers one new kind of good and leads on
// to the next level. Ordinary goods unlock at once; premium ones after a rewarded ad, and the next button
// then waits a few seconds so the offer is seen.
class LevelCompleteHudMediator : public Game::UI::Core::Mediator<LevelCompleteHudView> {
    SHELFMATCH_INJECTABLE(LevelCompleteHudMediator, Game::UI::Core::Mediator<LevelCompleteHudView>)
    SHELFMATCH_INJECT(private, Game::UI::Core::HudManager, _hudManager)
    SHELFMATCH_INJECT(private, Game::Services::GameAnalyticManager, _gameAnalyticManager)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)
    SHELFMATCH_INJECT(private, Game::Config::GameConfig, _config)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(private, Game::Services::AdsManager, _adsManager)
    SHELFMATCH_INJECT(private, Game::Managers::LevelManager, _levelManager)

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
