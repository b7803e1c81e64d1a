/*
 * Sells one refill of a tool, paid by coins or by a video, and pauses the level meanwhile. Show
 * hands the model to the view and hooks the buttons and the ads event; both ways of paying end in
 * ApplyReward and then InternalHide. The shared flag and the model pointer tell whether a video's
 * reward can still be credited, and Hide clears both.
 */
#include "ui/Hud/PurchaseTool/PurchaseToolHudMediator.h"

#include <string>

#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Domain/GameModel.h"
#include "game/Domain/Wallet.h"
#include "game/Managers/GameManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/ToolModel.h"
#include "publisher/Publisher.h"
#include "services/Ads/AdsManager.h"
#include "ui/Hud/Shop/ShopHudMediator.h"
#include "ui/HudManager.h"

namespace Game::UI::Hud {

void PurchaseToolHudMediator::Show() {
    *_shown = true;
    _levelManager->Pause();
    _view->SetModel(_model);
    _view->CloseButton()->onClick.AddListener(this, &PurchaseToolHudMediator::OnCloseClick);
    _view->AdsBtn()->onClick.AddListener(this, &PurchaseToolHudMediator::OnAdsBtnClick);
    _view->CashBtn()->onClick.AddListener(this, &PurchaseToolHudMediator::OnCashBtnClick);
    _adsManager->ON_REWARDED_WATCHED.Add(Core::Callback(this, &PurchaseToolHudMediator::OnRewardedWatched));
}

void PurchaseToolHudMediator::Hide() {
    *_shown = false;
    _levelManager->Unpause();
    _view->CloseButton()->onClick.RemoveListener(this, &PurchaseToolHudMediator::OnCloseClick);
    _view->AdsBtn()->onClick.RemoveListener(this, &PurchaseToolHudMediator::OnAdsBtnClick);
    _view->CashBtn()->onClick.RemoveListener(this, &PurchaseToolHudMediator::OnCashBtnClick);
    _adsManager->ON_REWARDED_WATCHED.Remove(
        Core::Callback(this, &PurchaseToolHudMediator::OnRewardedWatched));
    // From here on OnRewardedWatched finds no model and returns.
    _model = nullptr;
    _view->SetModel(nullptr);
}

void PurchaseToolHudMediator::OnCloseClick() {
    InternalHide();
}

void PurchaseToolHudMediator::OnAdsBtnClick() {
    Game::Core::Log::Info("获取提示？");
    if (!Publishing::Publisher::instance) {
        Game::Core::Log::Warning("PurchaseToolHudMediator: no publisher bridge in the scene, no video");
        return;
    }
    // The lambda tests its own copy of the flag pointer before it touches this, so a video that
    // ends after closing leaves the mediator alone.
    Publishing::Publisher::instance->openVideo([this, shown = _shown] {
        if (*shown) OnRewardedWatched();
    });
}

void PurchaseToolHudMediator::OnRewardedWatched() {
    if (!*_shown || !_model) return;  // the video and the ads manager may both report one ad
    ApplyReward();
    InternalHide();
}

// Needs a live model. Amount 2 with RewardAmount 3 becomes 5, which is saved before SetChanged is
// called.
void PurchaseToolHudMediator::ApplyReward() {
    _model->Amount += _model->RewardAmount;
    Domain::GameModel::SaveToolAmount(_model->Type, _model->Amount);
    _model->SetChanged();
}

void PurchaseToolHudMediator::OnCashBtnClick() {
    Game::Core::Log::Info("使用金钱购买提示");
    // Read before InternalHide, so opening the shop afterwards needs no member of this closed
    // mediator.
    UI::HudManager* hudManager = _hudManager;
    // The one balance is checked and paid at once; every counter follows its change.
    if (!Domain::Wallet::TryDebit(_model->Price)) {
        InternalHide();
        hudManager->ShowAdditional<ShopHudMediator>();
        return;
    }
    // Hide clears _model, so the reward goes in before closing.
    ApplyReward();
    InternalHide();
}

}  // namespace Game::UI::Hud
