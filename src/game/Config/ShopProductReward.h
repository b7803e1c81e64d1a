/*
 * Names a product's reward; ShopProductConfig::Bind uses both values as range ends.
 */
#pragma once

namespace Game::Config {

enum class ShopProductReward { NoAds = 0, Cash = 1 };

}  // namespace Game::Config
