#include "game/Config/ShopProductConfig.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Config {

void ShopProductConfig::Bind(Engine::FieldBinder& b) {
    b.Field("ID", ID);
    b.Field("Title", Title);
    b.Field("Reward", Reward);
    if (ID.empty()) b.Fail("ID", "a product needs a non-empty key");
}

void ShopProductWithScenarioConfig::Bind(Engine::FieldBinder& b) {
    ShopProductConfig::Bind(b);
    b.Field("Amount", Amount);
    b.Field("Scenario", Scenario);
    b.Field("ScenarioDebug", ScenarioDebug);
}

SHELFMATCH_ASSET(Game::Config::ShopProductConfig);
SHELFMATCH_ASSET(Game::Config::ShopProductWithScenarioConfig);

}  // namespace Game::Config
