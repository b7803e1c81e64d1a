#pragma once
#include "core/State.h"
#include "gameplay/Level/Fwd.h"

namespace Game::Level {

// A motion state of the good a controller moves; entered and left through the controller's own state
// machine, injected from the controller's child context.
class GoodState : public Core::State {
    SHELFMATCH_INJECTABLE(GoodState, Core::State)
    SHELFMATCH_INJECT(protected, Game::Level::GoodController, _controller)

public:
    void Initialize() override {}
    void Dispose() override {}
};

}  // namespace Game::Level
