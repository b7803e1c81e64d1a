/*
 * Moves the pointing hand in a loop between two screen points for the current tutorial step.
 * OnStepComplete reads the step's shelf and slot indexes, projects both slots to the screen and
 * puts the hand at the start; OnTick then advances it from wherever it stands. Show places the
 * hand once by itself and then subscribes, so later steps and timer ticks drive it until Hide.
 */
#include "ui/Hud/GameTutorial/GameTutorialHudMediator.h"

#include <glm/geometric.hpp>

#include "core/Timer.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Config/GameConfig.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/Tutorial/TutorialManager.h"
#include "ui/Hud/GameTutorial/TutorialHandView.h"

namespace Game::UI::Hud {

using Config::TutorialStep;

void GameTutorialHudMediator::Show() {
    _gameView->Canvas->UpdateLayout();  // the screen was inactive: place it before the hand is put on it
    OnStepComplete();
    _tutorialManager->ON_STEP_COMPLETE.Add(Core::Callback(this, &GameTutorialHudMediator::OnStepComplete));
    _timer->TICK.Add(Core::Callback(this, &GameTutorialHudMediator::OnTick));
}

void GameTutorialHudMediator::Hide() {
    _tutorialManager->ON_STEP_COMPLETE.Remove(Core::Callback(this, &GameTutorialHudMediator::OnStepComplete));
    _timer->TICK.Remove(Core::Callback(this, &GameTutorialHudMediator::OnTick));
}

glm::vec3 GameTutorialHudMediator::SlotScreenPoint(int shelfIndex, int slotIndex) const {
    Level::GoodSlotView* slot =
        _levelView->Shelves().at(size_t(shelfIndex))->FrontGoodsMap.at(size_t(slotIndex)).first;
    // The fingertip points at the middle of the slot's opening; the drop test looks a little above it,
    // which stays inside the same opening.
    return _gameView->Camera->WorldToScreenPoint(slot->ColliderCenter());
}

void GameTutorialHudMediator::OnStepComplete() {
    TutorialHandView* hand = _view->TutorialHand();
    // Hidden first, so that it stays hidden when no step is current.
    hand->Visibility(false);
    const TutorialStep step = _tutorialManager->GetCurrentStep();
    if (step == TutorialStep::none) return;
    // Four numbers: shelf and slot to take from, then shelf and slot to put into.
    const auto& indexes = _tutorialManager->StepInfoMap.at(step).Indexes;
    _startPosition = SlotScreenPoint(indexes.at(0), indexes.at(1));
    _endPosition = SlotScreenPoint(indexes.at(2), indexes.at(3));
    hand->SetPosition(_startPosition);
    hand->Visibility(true);
}

void GameTutorialHudMediator::OnTick() {
    TutorialHandView* hand = _view->TutorialHand();
    const glm::vec3 position = hand->Position();
    // The difference includes z, so the depth kept by the hand has to travel along with x and y.
    const glm::vec3 toEnd = _endPosition - position;
    const float distance = glm::length(toEnd);
    const float step = _speed * Engine::Time::deltaTime();
    // A 0.02 second frame covers 5.5 pixels; when no more than that is left the end is taken
    // exactly, which prevents overshoot and division by a zero distance.
    const glm::vec3 moved =
        distance <= step || distance == 0.0f ? _endPosition : position + toEnd / distance * step;
    hand->SetPosition(moved);
    if (glm::length(_endPosition - moved) < 0.01f) hand->SetPosition(_startPosition);
}

}  // namespace Game::UI::Hud
