/*
 * Runs the tutorial level on top of ordinary play by limiting which front slots react to touch. A
 * merge goes to OnGoodsMerged, which reports the current step and completes it; the manager's step
 * event then leads to OnStepComplete, which locks every front slot and opens the next step's two.
 */
#include "flow/GameTutorialState.h"

#include "core/Context.h"
#include "game/Config/GameConfig.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Tutorial/TutorialManager.h"
#include "services/Analytics/GameAnalyticManager.h"
#include "ui/Hud/GameTutorial/GameTutorialHudMediator.h"
#include "ui/HudManager.h"

namespace Game::States {

using Config::TutorialStep;

GameTutorialState::GameTutorialState() = default;
GameTutorialState::~GameTutorialState() = default;

void GameTutorialState::Initialize() {
    GamePlayState::Initialize();

    tutorialManager = std::make_unique<Tutorial::TutorialManager>();
    tutorialManager->Initialize(*_config);
    // The context gets a raw pointer while this state keeps ownership, so Dispose has to uninstall
    // it.
    _context->Install({tutorialManager.get()});
    _context->ApplyInstall();

    // Called by hand because no step has completed yet: this opens the first step's slots.
    OnStepComplete();
    _hudManager->ShowAdditional<UI::Hud::GameTutorialHudMediator>();

    tutorialManager->ON_STEP_COMPLETE.Add(Core::Callback(this, &GameTutorialState::OnStepComplete));
    levelManager->ON_GOODS_MERGED.Add(Core::Callback(this, &GameTutorialState::OnGoodsMerged));
}

void GameTutorialState::Dispose() {
    GamePlayState::Dispose();
    tutorialManager->ON_STEP_COMPLETE.Remove(Core::Callback(this, &GameTutorialState::OnStepComplete));
    levelManager->ON_GOODS_MERGED.Remove(Core::Callback(this, &GameTutorialState::OnGoodsMerged));
    _hudManager->HideAdditional<UI::Hud::GameTutorialHudMediator>();
    _context->Uninstall({tutorialManager.get()});
}

void GameTutorialState::OnStepComplete() {
    DisableAllGoodSlots();
    const TutorialStep step = tutorialManager->GetCurrentStep();
    // With no step left, the slots just disabled stay so.
    if (step == TutorialStep::none) return;
    // With Indexes = [0, 2, 1, 0], slot 2 of shelf 0 and slot 0 of shelf 1 open. Both at() calls
    // throw on a missing entry.
    const auto& indexes = tutorialManager->StepInfoMap.at(step).Indexes;
    EnableGoodsSlots(indexes.at(0), indexes.at(1));
    EnableGoodsSlots(indexes.at(2), indexes.at(3));
}

void GameTutorialState::OnGoodsMerged() {
    if (tutorialManager->GetCurrentStep() == TutorialStep::none) return;
    // Sent before the step is completed, while the manager still names the step this merge belongs
    // to.
    _gameAnalyticManager->FireSendCustomEvent(tutorialManager->GetCurrentStepEventName());
    tutorialManager->CompleteCurrentStep();
}

void GameTutorialState::DisableAllGoodSlots() {
    for (Level::ShelfView* shelf : _levelView->Shelves())
        for (auto& [slot, good] : shelf->FrontGoodsMap) slot->Enabled(false);
}

// Compares positions instead of indexing with the targets, because the configuration admits
// indexes up to 99 whatever the level's size.
void GameTutorialState::EnableGoodsSlots(int targetShelfIndex, int targetSlotIndex) {
    const auto& shelfs = _levelView->Shelves();
    for (int a = 0; a < int(shelfs.size()); ++a) {
        auto& front = shelfs[a]->FrontGoodsMap;
        for (int b = 0; b < int(front.size()); ++b)
            if (a == targetShelfIndex && b == targetSlotIndex) front[b].first->Enabled(true);
    }
}

}  // namespace Game::States
