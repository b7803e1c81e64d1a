/*
 * Reads shop products from their assets, with the scenario kind adding an amount and cooldown
 * lists to the common fields.
 */
#include "game/Config/ShopProductConfig.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Config {

void ShopProductConfig::Bind(Engine::FieldBinder& b) {
    b.Field("ID", ID);
    b.Field("Title", Title);
    b.Field("Reward", Reward);
    if (ID.empty()) b.Fail("ID", "a product needs a non-empty key");
    // Compared as a number, so a stored value outside the enumeration is refused.
    b.Range("Reward", int(Reward), int(ShopProductReward::NoAds), int(ShopProductReward::Cash));
}

void ShopProductWithScenarioConfig::Bind(Engine::FieldBinder& b) {
    // The base part goes first, so the key and reward tests apply to this kind too.
    ShopProductConfig::Bind(b);
    b.Field("Amount", Amount);
    b.Field("Scenario", Scenario);
    b.Field("ScenarioDebug", ScenarioDebug);
    b.Range("Amount", Amount, 0, 1000000000);
    // Cooldowns in minutes, up to a year.
    for (const auto* list : {&Scenario, &ScenarioDebug})
        for (size_t i = 0; i < list->size(); ++i)
            b.Range(list == &Scenario ? "Scenario" : "ScenarioDebug", (*list)[i], 0, 60 * 24 * 366);
}

SHELFMATCH_ASSET(Game::Config::ShopProductConfig);
SHELFMATCH_ASSET(Game::Config::ShopProductWithScenarioConfig);

}  // namespace Game::Config
