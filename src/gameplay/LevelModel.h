// Minimal until its screen/module lands.
#pragma once
#include <cstdint>

#include "core/Observable.h"

namespace Game::Domain {

// The level being played, as the screens show it; not saved.
class LevelModel : public ::Core::Observable {
public:
    LevelModel(int lvl, int duration, int /*stars*/, int cash)
        : TimeTicks(int64_t(duration) * 10'000'000), Level(lvl), Cash(cash) {}

    int64_t TimeTicks;  // remaining time, 100-ns ticks
    int Stars = 0;
    int Level;
    int Cash;
};

}  // namespace Game::Domain
