/*
 * Opening pauses the level and hooks the three buttons; closing undoes both, so Show and Hide have
 * to come in pairs.
 */
#include "ui/Hud/Pause/PauseHudMediator.h"

#include "engine/ui/Button.h"
#include "gameplay/LevelManager.h"

namespace Game::UI::Hud {

void PauseHudMediator::Show() {
    _levelManager->Pause();
    _view->CloseBtn()->onClick.AddListener(this, &PauseHudMediator::CloseBtnClick);
    _view->QuitBtn()->onClick.AddListener(this, &PauseHudMediator::OnQuitBtnClick);
    _view->ContinueBtn()->onClick.AddListener(this, &PauseHudMediator::OnContinueBtnClick);
}

// Each removal names the same object and handler as its AddListener in Show; a handler added there
// needs its removal here.
void PauseHudMediator::Hide() {
    _levelManager->Unpause();
    _view->CloseBtn()->onClick.RemoveListener(this, &PauseHudMediator::CloseBtnClick);
    _view->QuitBtn()->onClick.RemoveListener(this, &PauseHudMediator::OnQuitBtnClick);
    _view->ContinueBtn()->onClick.RemoveListener(this, &PauseHudMediator::OnContinueBtnClick);
}

}  // namespace Game::UI::Hud
