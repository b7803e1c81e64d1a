#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/Config/GameConfig.h"

using Game::Config::GameConfig;
using Game::Config::GoodConfig;
using Game::Config::LevelsConfig;

namespace {
std::shared_ptr<GoodConfig> Good(int storedId) {
    auto g = std::make_shared<GoodConfig>();
    g->ID = storedId;
    return g;
}
std::vector<int> Keys(const Game::Config::GoodConfigMap& map) {
    std::vector<int> keys;
    for (auto& [id, good] : map) keys.push_back(id);
    return keys;
}
}  // namespace

TEST(GameConfigInit, NumbersGoodsByFirstListingAndKeysDefaultsByStoredId) {
    auto a = Good(9), b = Good(9), c = Good(9), d = Good(2);
    GameConfig config;
    config._goodConfigs = {a, b, a, c};
    config._defaultGoods = {d, b};  // keyed before renumbering: d by 2, b by its stored 9
    config.Init();
    EXPECT_EQ(a->ID, 0);
    EXPECT_EQ(b->ID, 1);
    EXPECT_EQ(c->ID, 3);
    EXPECT_EQ(Keys(config.GoodsMap), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(config.GoodsMap.Find(0), a.get());
    EXPECT_EQ(Keys(config.DefaultGoodsMap), (std::vector<int>{2, 9}));

    config.Init();  // by assignment: a second pass adds nothing
    EXPECT_EQ(Keys(config.GoodsMap), (std::vector<int>{0, 1, 3}));
}

TEST(LevelsConfig, NominalCountFromTheFormulaOrTheTable) {
    LevelsConfig levels;
    levels.Infos.resize(11);
    levels.Infos[2].NominalGoodsCount = 40;
    levels.CalculateNominalGoodsCountByFormula = true;
    EXPECT_EQ(levels.GetNominalGoodsCount(0), 0);
    EXPECT_EQ(levels.GetNominalGoodsCount(1), 18);
    EXPECT_EQ(levels.GetNominalGoodsCount(2), 24);
    EXPECT_EQ(levels.GetNominalGoodsCount(10), 50);  // 18 * 10^0.45 = 50.73
    levels._curve = 2;                               // 0.45^2 = 0.2025
    EXPECT_EQ(levels.GetNominalGoodsCount(10), 28);  // 18 * 10^0.2025 = 28.65
    levels.CalculateNominalGoodsCountByFormula = false;
    EXPECT_EQ(levels.GetNominalGoodsCount(2), 40);
    EXPECT_THROW(levels.GetNominalGoodsCount(11), std::out_of_range);
    EXPECT_THROW(levels.GetNominalGoodsCount(-1), std::out_of_range);
}
