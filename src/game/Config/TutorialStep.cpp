/*
 * Reads a tutorial step's slots and checks their count and range.
 */
#include "game/Config/TutorialStep.h"

#include "engine/scene/FieldBinder.h"

namespace Game::Config {

void TutorialStepInfo::Bind(Engine::FieldBinder& b) {
    b.Field("Step", Step);
    b.Field("Indexes", Indexes);
    // Exactly four, because GameTutorialState::OnStepComplete reads positions 0 to 3 as two shelf
    // and slot pairs.
    if (Indexes.size() != 4)
        b.Fail("Indexes", "needs four numbers: take shelf, take slot, put shelf, put slot");
    b.Range("Step", int(Step), int(TutorialStep::step_1), int(TutorialStep::step_2));
    for (int index : Indexes) b.Range("Indexes", index, 0, 99);
}

}  // namespace Game::Config
