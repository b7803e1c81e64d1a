#pragma once

namespace Game::Config {

// Where a rewarded ad is offered; carried by tool configurations and tool models.
enum class AdsPlacement { Default = 0, AddLevelTime = 1, HintTool = 2, PremiumGood = 3, CashForAds = 4 };

}  // namespace Game::Config
