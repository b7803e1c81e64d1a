#pragma once
#include <memory>

#include "engine/Fwd.h"
#include "game/Config/AdsPlacement.h"
#include "game/Config/ToolType.h"

namespace Game::Config {

class ToolConfig {
public:
    ToolType Type = ToolType::None;
    std::shared_ptr<Engine::Sprite> Icon;
    int LevelUnlocked = 0;  // first level on which the tool is usable
    int Price = 0;          // cash price of one purchase
    Config::AdsPlacement AdsPlacement = Config::AdsPlacement::Default;
    int RewardAmount = 1;  // tools granted per purchase or watched ad, at least 1

    void Bind(Engine::FieldBinder& b);
};

}  // namespace Game::Config
