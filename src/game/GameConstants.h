#pragma once

namespace Game {

class GameConstants {
public:
    static constexpr int kGoodsPerLayer = 3;
    // Inline sprite tags of the rich-text labels: a label draws the named sprite in place of the tag.
    static constexpr const char* kCashIcon = "<sprite=\"CashIcon\" index=0>";
    static constexpr const char* kAdsIcon = "<sprite=\"AdsIcon\" index=0>";
    static constexpr const char* kStarIcon = "<sprite=\"StarIcon\" index=0>";
    static constexpr const char* kHeartIcon = "<sprite=\"HeartIcon\" index=0>";
    static constexpr const char* kTimerIcon = "<sprite=\"TimerIcon\" index=0>";
    static constexpr const char* kHintIcon = "<sprite=\"HintIcon\" index=0>";
    static constexpr const char* kLockIcon = "<sprite=\"LockIcon\" index=0>";

    static bool IsDebugBuild();
    // A development build on a device whose model name starts with "iPad".
    static bool IsDebugIPad();
};

}  // namespace Game
