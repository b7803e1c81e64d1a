/*
 * Loads the game's settings, refuses broken ones and indexes the goods by ID. Bind reads the
 * fields and then tests them, alone and against each other; Load then calls Init, which builds
 * both goods maps and relies on those tests, as it follows the goods pointers without checking
 * them. The same good objects are shared by the default list and the full list, so an ID written
 * through one list shows in the other.
 */
#include "game/Config/GameConfig.h"

#include <stdexcept>
#include <string>

#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Config {

std::shared_ptr<GameConfig> GameConfig::Load() {
    auto config = Engine::Resources::Load<GameConfig>(kResourcePath);
    // A missing asset comes back as null; throwing here keeps Init from running on it.
    if (!config)
        throw std::runtime_error(std::string("GameConfig: no configuration asset at \"") + kResourcePath +
                                 "\"");
    config->Init();
    return config;
}

void GameConfig::Init() {
    // Has to precede the numbering below, which writes to the same shared objects and could
    // otherwise change the stored IDs used as keys here.
    for (auto& good : _defaultGoods) DefaultGoodsMap.Set(good->ID, good);
    // A good listed twice keeps its first position. For [A, B, A], the third entry finds A at 0,
    // so A keeps ID 0 and GoodsMap holds two entries. Without the search A would end with ID 2 and
    // sit in the map under both 0 and 2.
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

// All fields are read before the first test, since the later tests compare one list with another.
// A failed test throws, so each one can build on those above it.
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
    // The ranges are wide around any sensible value and narrow enough that the sums and products made of
    // them (level time = seconds per good x goods, dates = now + seconds) stay exact.
    b.Range("TouchShiftY", TouchShiftY, -2000.0f, 2000.0f);
    b.Range("DefaultLevel", DefaultLevel, 0, 100000);
    b.Range("DefaultCash", DefaultCash, 0, 1000000000);
    b.Range("FollowTouchSpeed", FollowTouchSpeed, 0.0f, 1000.0f);
    b.Range("DistanceFromShelf", DistanceFromShelf, -100.0f, 100.0f);
    b.Range("RotationSpeed", RotationSpeed, -3600.0f, 3600.0f);
    b.Range("PremiumGoodLevelMultiple", PremiumGoodLevelMultiple, 0, 100000);  // 0: no premium levels
    b.Range("SplashScreenDuration", SplashScreenDuration, 0.0f, 60.0f);
    b.Range("SplashScreenDurationEditor", SplashScreenDurationEditor, 0.0f, 60.0f);
    b.Range("InterstitialRateInSeconds", InterstitialRateInSeconds, 0.0f, 86400.0f);
    // The lower bound keeps the time per good above zero. At the upper one, 3600 seconds times the
    // 3000 goods a level may hold is 10,800,000, still below 2^24, up to which a float holds every
    // whole number.
    b.Range("DurationNormal", DurationNormal, 0.1f, 3600.0f);
    b.Range("DurationShort", DurationShort, 0.1f, 3600.0f);
    b.Range("DurationShortLevelMultiple", DurationShortLevelMultiple, 0, 100000);  // 0: no short levels
    b.Range("AddDurationInSeconds", AddDurationInSeconds, 0.0f, 3600.0f);
    // Both scenario durations run from one unit to 366 days: 8784 hours here, 527040 minutes on
    // the next line.
    b.Range("AllScenariosDurationHrs", AllScenariosDurationHrs, 1, 24 * 366);
    b.Range("NoScenarioDurationMinutes", NoScenarioDurationMinutes, 1, 60 * 24 * 366);
    b.Range("DefaultToolAmount", DefaultToolAmount, 0, 1000000);
    // Empty lists need their own test, because the loops below pass over them without complaint.
    if (_goodConfigs.empty()) b.Fail("GoodConfigs", "lists no goods");
    if (_defaultGoods.empty()) b.Fail("DefaultGoods", "lists no goods (levels would have no kinds to deal)");
    for (size_t i = 0; i < _goodConfigs.size(); ++i)
        if (!_goodConfigs[i]) b.Fail("GoodConfigs", "entry " + std::to_string(i) + " is null");
    // Each default good must be the same object as an entry of GoodConfigs, and its stored ID must
    // be that entry's first position. A good at entries 1 and 3 must therefore store 1. This makes
    // the keys of DefaultGoodsMap agree with the IDs that Init assigns.
    for (size_t i = 0; i < _defaultGoods.size(); ++i) {
        const auto& good = _defaultGoods[i];
        if (!good) b.Fail("DefaultGoods", "entry " + std::to_string(i) + " is null");
        // The list's size, one past the last valid position, stands for "not found".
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
    // The range leaves out `none`, which marks the end of the steps and so cannot be one of them.
    for (TutorialStep step : TutorialSteps)
        b.Range("TutorialSteps", int(step), int(TutorialStep::step_1), int(TutorialStep::step_2));
    for (size_t i = 0; i < TutorialSteps.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (TutorialSteps[k] == TutorialSteps[i])
                b.Fail("TutorialSteps", "lists step " + ToString(TutorialSteps[i]) + " twice");
    // One entry per step, so that looking up a step's slots has a single answer.
    for (size_t i = 0; i < TutorialStepInfos.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (TutorialStepInfos[k].Step == TutorialStepInfos[i].Step)
                b.Fail("TutorialStepInfos",
                       "has two entries for step " + ToString(TutorialStepInfos[i].Step));
    // Every listed step needs its slots; an entry for a step that is not listed is allowed.
    for (TutorialStep step : TutorialSteps) {
        bool found = false;
        for (auto& info : TutorialStepInfos) found = found || info.Step == step;
        if (!found) b.Fail("TutorialStepInfos", "has no entry for tutorial step " + ToString(step));
    }
}

SHELFMATCH_ASSET(Game::Config::GameConfig);

}  // namespace Game::Config
