// Minimal until its screen/module lands.
#pragma once
#include "core/Observable.h"
#include "game/Config/ToolType.h"

namespace Game::Domain {

// One tool of the level (the hint): its amount and lock state, as the tool screens show it.
class ToolModel : public ::Core::Observable {
public:
    Config::ToolType Type = Config::ToolType::None;
};

}  // namespace Game::Domain
