#pragma once
#include <memory>
#include <string>

#include "core/Observable.h"
#include "core/OneListener.h"
#include "engine/Fwd.h"
#include "game/Config/AdsPlacement.h"
#include "game/Config/Fwd.h"
#include "game/Config/ToolType.h"

namespace Game::Modules {

// One tool of the level (the hint): what its slot shows and what a purchase grants. Built per level by
// the tools module; the amount itself is saved by GameModel::SaveToolAmount.
class ToolModel : public Core::Observable {
public:
    ToolModel() = default;
    ToolModel(const Config::ToolConfig& config, int amount, int level,
              std::shared_ptr<Engine::Sprite> lockIcon);

    Core::OneListener<ToolModel*> ON_CLICK;

    Config::ToolType Type = Config::ToolType::None;
    std::string Label;  // the type's name in capitals: "HINT"
    std::shared_ptr<Engine::Sprite> Icon;
    std::shared_ptr<Engine::Sprite> LockIcon;
    int Amount = 0;
    int LevelUnlocked = 0;
    int Level = 0;  // the level being played
    Config::AdsPlacement AdsPlacement = Config::AdsPlacement::Default;
    int RewardAmount = 0;
    int Price = 0;

    bool IsUnlocked() const { return Level >= LevelUnlocked; }
    void FireOnClick() {
        if (ON_CLICK.Count() > 0) ON_CLICK.Invoke(this);
    }
};

}  // namespace Game::Modules
