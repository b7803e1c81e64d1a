#pragma once
#include <memory>

#include "core/Inject.h"
#include "game/Managers/Fwd.h"
#include "gameplay/Fwd.h"
#include "gameplay/Modules/Fwd.h"
#include "services/Fwd.h"
#include "ui/Fwd.h"
#include "ui/Hud/PurchaseTool/PurchaseToolHudView.h"
#include "ui/Mediator.h"

namespace Game::UI::Hud {

// Tops up one tool: for coins from the one balance (too few opens the shop and takes nothing) or for a
// rewarded video. Holds the level clock while open.
class PurchaseToolHudMediator : public UI::Mediator<PurchaseToolHudView> {
    SHELFMATCH_INJECTABLE(PurchaseToolHudMediator, UI::Mediator<PurchaseToolHudView>)
    SHELFMATCH_INJECT(private, Game::Services::AdsManager, _adsManager)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, UI::HudManager, _hudManager)
    SHELFMATCH_INJECT(private, Game::Services::GameAnalyticManager, _gameAnalyticManager)

public:
    explicit PurchaseToolHudMediator(Modules::ToolModel* model) : _model(model) {}

    void Show() override;
    void Hide() override;

    void OnCloseClick();
    void OnAdsBtnClick();
    void OnCashBtnClick();
    void OnRewardedWatched();
    void ApplyReward();

private:
    Modules::ToolModel* _model = nullptr;
    // Open between Show and Hide; shared with a pending video's callback, which may outlive the screen.
    std::shared_ptr<bool> _shown = std::make_shared<bool>(false);
};

}  // namespace Game::UI::Hud
