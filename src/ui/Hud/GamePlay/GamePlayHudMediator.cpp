/*
 * Runs the bar over a level while it is shown. Show prepares the buttons, hands the level model to
 * the view and subscribes to the wallet, the flying stars and the button clicks; Hide undoes each
 * of those subscriptions. In between, star changes go to the view as a held-back count, and clicks
 * open the shop or settings screen or end the level.
 */
#include "ui/Hud/GamePlay/GamePlayHudMediator.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Domain/Wallet.h"
#include "game/GameConstants.h"
#include "game/Managers/GameManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/UISpriteManager.h"
#include "ui/Hud/Settings/SettingsHudMediator.h"
#include "ui/Hud/Shop/ShopHudMediator.h"
#include "ui/HudManager.h"

namespace Game::UI::Hud {

void GamePlayHudMediator::Show() {
    _view->ShopButton()->gameObject().SetActive(!_gameManager->IsTutorial());
    _view->CompleteLvlButton()->gameObject().SetActive(GameConstants::IsDebugBuild());
    // Set before the model, so a draw caused by SetModel already leaves out the stars still in
    // flight.
    _view->SetStarsHeldBack(_UISpriteManager->StarsInFlight());
    _view->SetModel(&_levelManager->Model);
    // Bound to the view rather than to this mediator, so the view can remove the same callback in
    // its OnDestroy.
    Domain::Wallet::ON_CHANGED.Add(Core::Callback<int>(_view, &GamePlayHudView::ShowCash));
    _UISpriteManager->ON_STARS_IN_FLIGHT_CHANGED.Add(
        Core::Callback(this, &GamePlayHudMediator::OnStarsInFlightChanged));
    _view->ShopButton()->onClick.AddListener(this, &GamePlayHudMediator::OnShopBtnClick);
    _view->SettingsButton()->onClick.AddListener(this, &GamePlayHudMediator::OnSettingsButtonClick);
    _view->CompleteLvlButton()->onClick.AddListener(this, &GamePlayHudMediator::OnCompleteButtonClick);
}

void GamePlayHudMediator::Hide() {
    _UISpriteManager->ON_STARS_IN_FLIGHT_CHANGED.Remove(
        Core::Callback(this, &GamePlayHudMediator::OnStarsInFlightChanged));
    // The view's OnModelChanged returns at once on null, so the labels keep their last text.
    _view->SetModel(nullptr);
    Domain::Wallet::ON_CHANGED.Remove(Core::Callback<int>(_view, &GamePlayHudView::ShowCash));
    _view->ShopButton()->onClick.RemoveListener(this, &GamePlayHudMediator::OnShopBtnClick);
    _view->SettingsButton()->onClick.RemoveListener(this, &GamePlayHudMediator::OnSettingsButtonClick);
    _view->CompleteLvlButton()->onClick.RemoveListener(this, &GamePlayHudMediator::OnCompleteButtonClick);
}

void GamePlayHudMediator::OnStarsInFlightChanged() {
    _view->SetStarsHeldBack(_UISpriteManager->StarsInFlight());
}

void GamePlayHudMediator::OnShopBtnClick() {
    _hudManager->ShowAdditional<ShopHudMediator>();
}

void GamePlayHudMediator::OnSettingsButtonClick() {
    _hudManager->ShowAdditional<SettingsHudMediator>();
}

void GamePlayHudMediator::OnCompleteButtonClick() {
    _levelManager->FireGoodsOver();
}

}  // namespace Game::UI::Hud
