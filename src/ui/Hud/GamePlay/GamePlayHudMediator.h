#pragma once
#include "core/Inject.h"
#include "game/Managers/Fwd.h"
#include "gameplay/Fwd.h"
#include "gameplay/Modules/Fwd.h"
#include "ui/Fwd.h"
#include "ui/Hud/GamePlay/GamePlayHudView.h"
#include "ui/Mediator.h"

namespace Game::UI::Hud {

// The heads-up display of a running level; opens the shop and the settings.
class GamePlayHudMediator : public UI::Mediator<GamePlayHudView> {
    SHELFMATCH_INJECTABLE(GamePlayHudMediator, UI::Mediator<GamePlayHudView>)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, UI::HudManager, _hudManager)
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
