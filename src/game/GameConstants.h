#pragma once

namespace Game {

class GameConstants {
public:
    static constexpr int GoodsPerLayer = 3;
    // Inline sprite tags of the rich-text labels: a label draws the named sprite in place of the tag.
    static constexpr const char* CashIcon = "<sprite=\"CashIcon\" index=0>";
    static constexpr const char* AdsIcon = "<sprite=\"AdsIcon\" index=0>";
    static constexpr const char* StarIcon = "<sprite=\"StarIcon\" index=0>";
    static constexpr const char* HeartIcon = "<sprite=\"HeartIcon\" index=0>";
    static constexpr const char* TimerIcon = "<sprite=\"TimerIcon\" index=0>";
    static constexpr const char* HintIcon = "<sprite=\"HintIcon\" index=0>";
    static constexpr const char* LockIcon = "<sprite=\"LockIcon\" index=0>";

    static bool IsDebugBuild();
    // A development build on a device whose model name starts with "iPad".
    static bool IsDebugIPad();
};

}  // namespace Game
