#include "game/Config/TutorialStep.h"

#include "engine/scene/FieldBinder.h"

namespace Game::Config {

void TutorialStepInfo::Bind(Engine::FieldBinder& b) {
    b.Field("Step", Step);
    b.Field("Indexes", Indexes);
    if (Indexes.size() != 4)
        b.Fail("Indexes", "needs four numbers: take shelf, take slot, put shelf, put slot");
}

}  // namespace Game::Config
