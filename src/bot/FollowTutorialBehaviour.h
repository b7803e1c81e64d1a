#pragma once
#include "bot/AutoPlayBehaviour.h"

namespace Game::Bot {

// On the tutorial level the bot does what a new player does: it takes the good from the slot the hand
// starts at and drops it on the slot the hand points to, one step after the other. While the tutorial
// leaves nothing touchable it only waits; once the level is over it leaves the screens to others.
class FollowTutorialBehaviour : public AutoPlayBehaviour {
public:
    static constexpr int kOrder = 50;  // before moves chosen from the board

    std::string_view Name() const override { return "FollowTutorial"; }
    bool Decide(AutoPlayContext& context) override;
};

}  // namespace Game::Bot
