/*
 * Connects the menu view to the game: Show binds the model and two click signals, Hide undoes
 * both, and the clicks switch to the play state or open settings as an additional screen.
 */
#include "ui/Hud/GameMenu/GameMenuHudMediator.h"

#include "core/GameStateManager.h"
#include "game/Managers/GameManager.h"
#include "game/States/GamePlayState.h"
#include "ui/Core/HudManager.h"
#include "ui/Hud/Settings/SettingsHudMediator.h"

namespace Game::UI::Hud {

void GameMenuHudMediator::Show() {
    _view->SetModel(_gameManager->Model.get());
    _view->LEVEL_CLICKED.Add(Callback(this, &GameMenuHudMediator::OnLevelClicked));
    _view->SETTINGS_CLICKED.Add(Callback(this, &GameMenuHudMediator::OnSettingsClicked));
}

void GameMenuHudMediator::Hide() {
    // Clearing the model also ends the view's observation of it, so later changes do not redraw a
    // hidden menu.
    _view->SetModel(nullptr);
    _view->LEVEL_CLICKED.Remove(Callback(this, &GameMenuHudMediator::OnLevelClicked));
    _view->SETTINGS_CLICKED.Remove(Callback(this, &GameMenuHudMediator::OnSettingsClicked));
}

void GameMenuHudMediator::OnLevelClicked() {
    _gameStateManager->SwitchToState<Game::States::GamePlayState>();
}

void GameMenuHudMediator::OnSettingsClicked() {
    _hudManager->ShowAdditional<SettingsHudMediator>();
}

}  // namespace Game::UI::Hud
