#include "game/Config/ToolConfig.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/ui/Sprite.h"

namespace Game::Config {

void ToolConfig::Bind(Engine::FieldBinder& b) {
    b.Field("Type", Type);
    b.Asset("Icon", Icon);
    b.Field("LevelUnlocked", LevelUnlocked);
    b.Field("Price", Price);
    b.Field("AdsPlacement", AdsPlacement);
    b.Field("RewardAmount", RewardAmount);
    if (RewardAmount < 1) b.Fail("RewardAmount", "must be at least 1");
}

SHELFMATCH_ASSET(Game::Config::ToolConfig);

}  // namespace Game::Config
