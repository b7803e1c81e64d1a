#pragma once
#include <string>
#include <vector>
#include "engine/Fwd.h"

namespace Game::Config {

// `none` means no step is left.
enum class TutorialStep { step_1 = 0, step_2 = 1, none = 2 };

inline std::string ToString(TutorialStep step) {
    switch (step) {
        case TutorialStep::step_1:
            return "step_1";
        case TutorialStep::step_2:
            return "step_2";
        case TutorialStep::none:
            return "none";
    }
    return std::to_string(int(step));
}

// The slots a step uses: Indexes = [take shelf, take slot, put shelf, put slot].
struct TutorialStepInfo {
    TutorialStep Step = TutorialStep::step_1;
    std::vector<int> Indexes;

    void Bind(Engine::FieldBinder& b);
};

}  // namespace Game::Config
