#pragma once
#include <memory>

#include "flow/GamePlayState.h"
#include "gameplay/Tutorial/Fwd.h"

namespace Game::States {

// The tutorial level: the play state plus the step tracker, a restriction that leaves only the current
// step's two front slots touchable, and the screen with the pointing hand. Every merge completes a step.
class GameTutorialState : public GamePlayState {
public:
    GameTutorialState();
    ~GameTutorialState() override;

    void Initialize() override;
    void Dispose() override;

    // Touchable slots follow the current step; none once every step is done.
    void OnStepComplete();
    void OnGoodsMerged();
    void DisableAllGoodSlots();
    // Enables the front slot at `targetSlotIndex` of the shelf at `targetShelfIndex`; indexes that match no
    // slot enable nothing.
    void EnableGoodsSlots(int targetShelfIndex, int targetSlotIndex);

    Tutorial::TutorialManager* TutorialManager() const { return tutorialManager.get(); }

private:
    std::unique_ptr<Tutorial::TutorialManager> tutorialManager;
};

}  // namespace Game::States
