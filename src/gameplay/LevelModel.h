#pragma once
#include "core/Observable.h"
#include "core/Utilities/TimeSpan.h"

namespace Game::Gameplay {

// The level being played, as the screens show it; not saved.
class LevelModel : public Core::Observable {
public:
    // The stars argument is not used: a level starts with no stars earned.
    // The coins are not the level's: every screen shows the one balance, Game::Domain::Wallet.
    LevelModel(int lvl, int duration, int /*stars*/)
        : Time(Core::TimeSpan::FromHMS(0, 0, duration)), Level(lvl) {}

    Core::TimeSpan Time;  // remaining time; may end slightly below zero
    int Stars = 0;        // earned in this level
    int Level;
};

}  // namespace Game::Gameplay
