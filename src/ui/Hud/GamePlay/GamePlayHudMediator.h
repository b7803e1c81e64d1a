#pragma once
#include "core/Inject.h"
#include "ui/Hud/GamePlay/GamePlayHudView.h"
#include "ui/Mediator.h"

namespace Game::Managers {
class GameManager;
class LevelManager;
}  // namespace Game::Managers
namespace Game::Modules {
class UISpriteManager;
}
namespace Game::UI::Core {
class HudManager;
}

namespace Game::UI::Hud {

// The heads-up display of a running level; opens the shop and the settings.
class GamePlayHudMediator : public Game::UI::Core::Mediator<GamePlayHudView> {
    SHELFMATCH_INJECTABLE(GamePlayHudMediator, Game::UI::Core::Mediator<GamePlayHudView>)
    SHELFMATCH_INJECT(private, Game::Managers::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, Game::UI::Core::HudManager, _hudManager)
    SHELFMATCH_INJECT(private, Game::Modules::UISpriteManager, _UISpriteManager)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)

public:
    void Show() override;
    void Hide() override;

    void OnShopBtnClick();
    // The star label counts up as each flying star lands.
    void OnStarsInFlightChanged();
    void OnSettingsButtonClick();
    // Development builds: wins the level at once (no interstitial first).
    void OnCompleteButtonClick();
};

}  // namespace Game::UI::Hud
