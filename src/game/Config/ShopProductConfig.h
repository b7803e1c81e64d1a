#pragma once
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "game/Config/ShopProductReward.h"

namespace Game::Config {

class ShopProductConfig {
public:
    virtual ~ShopProductConfig() = default;
    std::string ID;     // the product's key in the preferences store
    std::string Title;  // key of the row's title in the language resource ("My/lang")
    ShopProductReward Reward = ShopProductReward::NoAds;

    virtual void Bind(Engine::FieldBinder& b);
};

// A product with cooldown scenarios (minutes); ScenarioDebug replaces Scenario in development builds.
class ShopProductWithScenarioConfig : public ShopProductConfig {
public:
    int Amount = 0;  // cash granted by a Cash product
    std::vector<int> Scenario;
    std::vector<int> ScenarioDebug;

    void Bind(Engine::FieldBinder& b) override;
};

}  // namespace Game::Config
