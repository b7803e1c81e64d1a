#include "game/Config/GameConfig.h"

#include <stdexcept>
#include <string>

#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Config {

std::shared_ptr<GameConfig> GameConfig::Load() {
    auto config = Engine::Resources::Load<GameConfig>(ResourcePath);
    if (!config)
        throw std::runtime_error(std::string("GameConfig: no configuration asset at \"") + ResourcePath +
                                 "\"");
    config->Init();
    return config;
}

void GameConfig::Init() {
    for (auto& good : _defaultGoods) DefaultGoodsMap.Set(good->ID, good);
    for (size_t i = 0; i < _goodConfigs.size(); ++i) {
        auto& good = _goodConfigs[i];
        size_t first = i;
        for (size_t k = 0; k < i; ++k)
            if (_goodConfigs[k] == good) {
                first = k;
                break;
            }
        good->ID = int(first);
        GoodsMap.Set(int(first), good);
    }
}

void GameConfig::Bind(Engine::FieldBinder& b) {
    b.Field("SendEventsFromDebugBuild", SendEventsFromDebugBuild);
    b.Field("TouchShiftY", TouchShiftY);
    b.Assets("DefaultGoods", _defaultGoods, true);
    b.Field("DefaultLevel", DefaultLevel);
    b.Field("DefaultCash", DefaultCash);
    b.Field("TutorialSteps", TutorialSteps);
    b.Field("TutorialStepInfos", TutorialStepInfos);
    b.Assets("GoodConfigs", _goodConfigs, true);
    b.Field("FollowTouchSpeed", FollowTouchSpeed);
    b.Field("DistanceFromShelf", DistanceFromShelf);
    b.Field("RotationSpeed", RotationSpeed);
    b.Field("PremiumGoodLevelMultiple", PremiumGoodLevelMultiple);
    b.Field("SplashScreenDuration", SplashScreenDuration);
    b.Field("SplashScreenDurationEditor", SplashScreenDurationEditor);
    b.Field("AdsProvider", AdsProvider);
    b.Field("InterstitialRateInSeconds", InterstitialRateInSeconds);
    b.Asset("LevelsConfig", LevelsConfig, true);
    b.Field("DurationNormal", DurationNormal);
    b.Field("DurationShort", DurationShort);
    b.Field("DurationShortLevelMultiple", DurationShortLevelMultiple);
    b.Field("AddDurationInSeconds", AddDurationInSeconds);
    b.Field("AllScenariosDurationHrs", AllScenariosDurationHrs);
    b.Field("NoScenarioDurationMinutes", NoScenarioDurationMinutes);
    b.Field("DefaultToolAmount", DefaultToolAmount);
    b.Assets("ToolConfigs", ToolConfigs, true);

    // The rest of the game reads these without checking, so a broken configuration stops start-up here.
    if (DefaultLevel < 0) b.Fail("DefaultLevel", "must be at least 0");
    if (AllScenariosDurationHrs < 1) b.Fail("AllScenariosDurationHrs", "must be at least 1");
    if (NoScenarioDurationMinutes < 1) b.Fail("NoScenarioDurationMinutes", "must be at least 1");
    if (_goodConfigs.empty()) b.Fail("GoodConfigs", "lists no goods");
    if (_defaultGoods.empty()) b.Fail("DefaultGoods", "lists no goods (levels would have no kinds to deal)");
    for (size_t i = 0; i < _goodConfigs.size(); ++i)
        if (!_goodConfigs[i]) b.Fail("GoodConfigs", "entry " + std::to_string(i) + " is null");
    for (size_t i = 0; i < _defaultGoods.size(); ++i) {
        const auto& good = _defaultGoods[i];
        if (!good) b.Fail("DefaultGoods", "entry " + std::to_string(i) + " is null");
        size_t position = _goodConfigs.size();
        for (size_t k = 0; k < _goodConfigs.size(); ++k)
            if (_goodConfigs[k] == good) {
                position = k;
                break;
            }
        if (position == _goodConfigs.size())
            b.Fail("DefaultGoods", "entry " + std::to_string(i) + " is not listed in GoodConfigs");
        if (good->ID != int(position))
            b.Fail("DefaultGoods", "entry " + std::to_string(i) + " stores ID " + std::to_string(good->ID) +
                                       " but is entry " + std::to_string(position) + " of GoodConfigs");
    }
    for (size_t i = 0; i < ToolConfigs.size(); ++i)
        if (!ToolConfigs[i]) b.Fail("ToolConfigs", "entry " + std::to_string(i) + " is null");
    for (size_t i = 0; i < TutorialSteps.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (TutorialSteps[k] == TutorialSteps[i])
                b.Fail("TutorialSteps", "lists step " + ToString(TutorialSteps[i]) + " twice");
    for (size_t i = 0; i < TutorialStepInfos.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (TutorialStepInfos[k].Step == TutorialStepInfos[i].Step)
                b.Fail("TutorialStepInfos",
                       "has two entries for step " + ToString(TutorialStepInfos[i].Step));
    for (TutorialStep step : TutorialSteps) {
        bool found = false;
        for (auto& info : TutorialStepInfos) found = found || info.Step == step;
        if (!found) b.Fail("TutorialStepInfos", "has no entry for tutorial step " + ToString(step));
    }
}

SHELFMATCH_ASSET(Game::Config::GameConfig);

}  // namespace Game::Config
