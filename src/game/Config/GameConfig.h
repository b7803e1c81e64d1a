#pragma once
#include <memory>
#include <vector>

#include "engine/Fwd.h"
#include "game/Config/AdsProviderType.h"
#include "game/Config/GoodConfig.h"
#include "game/Config/GoodConfigMap.h"
#include "game/Config/LevelsConfig.h"
#include "game/Config/ToolConfig.h"
#include "game/Config/TutorialStep.h"

namespace Game::Config {

// The game's settings asset ("GameConfig"). Goods, tools and the level table are assets of their own,
// referred to by resource path.
class GameConfig {
public:
    static constexpr const char* kResourcePath = "GameConfig";

    GoodConfigMap DefaultGoodsMap;  // built by Init
    GoodConfigMap GoodsMap;         // built by Init
    bool SendEventsFromDebugBuild = false;
    float TouchShiftY = 0;  // reference pixels
    std::vector<std::shared_ptr<GoodConfig>> _defaultGoods;
    int DefaultLevel = 0;
    int DefaultCash = 0;
    std::vector<TutorialStep> TutorialSteps;
    std::vector<TutorialStepInfo> TutorialStepInfos;
    std::vector<std::shared_ptr<GoodConfig>> _goodConfigs;
    float FollowTouchSpeed = 0;
    float DistanceFromShelf = 0;
    float RotationSpeed = 0;  // degrees per second
    int PremiumGoodLevelMultiple = 0;
    float SplashScreenDuration = 0;        // seconds
    float SplashScreenDurationEditor = 0;  // seconds
    AdsProviderType AdsProvider = AdsProviderType::Fake;
    float InterstitialRateInSeconds = 0;
    std::shared_ptr<Config::LevelsConfig> LevelsConfig;
    float DurationNormal = 0;  // seconds per good
    float DurationShort = 0;   // seconds per good
    int DurationShortLevelMultiple = 0;
    float AddDurationInSeconds = 0;
    int AllScenariosDurationHrs = 1;
    int NoScenarioDurationMinutes = 1;
    int DefaultToolAmount = 0;
    std::vector<std::shared_ptr<ToolConfig>> ToolConfigs;

    // Loads the asset at "GameConfig" and indexes it. A missing asset or a broken field throws naming
    // the file and field.
    static std::shared_ptr<GameConfig> Load();
    // Keys the default goods by their stored ID, then numbers every good by its first position in
    // _goodConfigs. Filling by assignment makes a second call add nothing.
    void Init();

    void Bind(Engine::FieldBinder& b);
};

}  // namespace Game::Config
