#pragma once
#include <memory>
#include "engine/Fwd.h"

namespace Game::Config {

// One row of the level table.
struct GoodConfigsInfo {
    int NominalGoodsCount = 0;
    // The level's own clock per good in seconds, in place of the game's DurationNormal (a short-clock
    // level takes the same share off it as DurationShort takes off DurationNormal); 0: not set.
    float SecondsPerGood = 0;
    // The level's scene object template; its root carries the level view.
    std::shared_ptr<Engine::Template> Prefab;

    void Bind(Engine::FieldBinder& b);
};

}  // namespace Game::Config
