/*
 * Fills a tool model from its configuration plus the amount, level and lock icon passed in.
 */
#include "gameplay/Modules/ToolModel.h"

#include <cctype>

#include "game/Config/ToolConfig.h"

namespace Game::Modules {

ToolModel::ToolModel(const Config::ToolConfig& config, int amount, int level,
                     std::shared_ptr<Engine::Sprite> lockIcon)
    : Type(config.Type),
      Label(Config::ToString(config.Type)),
      Icon(config.Icon),
      LockIcon(std::move(lockIcon)),
      Amount(amount),
      LevelUnlocked(config.LevelUnlocked),
      Level(level),
      AdsPlacement(config.AdsPlacement),
      RewardAmount(config.RewardAmount),
      Price(config.Price) {
    // The cast matters: toupper is undefined for negative char values other than EOF, which
    // non-ASCII bytes can be.
    for (char& c : Label) c = char(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace Game::Modules
