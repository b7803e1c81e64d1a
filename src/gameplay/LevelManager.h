#pragma once
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "core/Fwd.h"
#include "core/IDisposable.h"
#include "core/Inject.h"
#include "core/OneListener.h"
#include "core/Utilities/TimeSpan.h"
#include "engine/platform/DateTime.h"
#include "game/Config/Fwd.h"
#include "game/Config/ToolType.h"
#include "gameplay/Level/Fwd.h"
#include "gameplay/LevelModel.h"
#include "gameplay/Modules/Fwd.h"

namespace Game::Gameplay {

// The per-level hub: the level's model, its countdown on the device's wall clock (so time spent
// suspended counts), the end of the level and the level's event lists.
class LevelManager : public Core::Injectable, public Core::IDisposable {
    SHELFMATCH_INJECTABLE(LevelManager, Core::Injectable)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(private, Game::Config::GameConfig, _config)

public:
    using SlotList = std::vector<Level::GoodSlotView*>;

    // From this many seconds left the clock warns: it ticks every second and the gameplay bar turns it red.
    static constexpr int64_t kLowTimeSeconds = 10;

    LevelManager(int lvl, int duration, int stars) : Model(lvl, duration, stars) {}

    Core::OneListener<> ON_GOODS_MERGED;                      // after every merge
    Core::OneListener<> ON_LEVEL_WON;                         // the level is won, before ON_GOODS_OVER
    Core::OneListener<> ON_GOODS_OVER;                        // the level is won
    Core::OneListener<> ON_TIME_IS_UP;                        // the countdown reached zero
    Core::OneListener<const SlotList&> ON_EXECUTE_HINT_TOOL;  // the front slots the hint chose
    Core::OneListener<glm::vec3> ON_GOODS_POPPED;             // a matched row pops, in front of this point

    Gameplay::LevelModel Model;
    std::map<Config::ToolType, Modules::ToolModel*> ToolsMap;  // filled and cleared by the tools module

    bool GameEnd() const { return _gameEnd; }
    bool IsPaused() const { return _pause; }
    // Time is running out: the clock reads kLowTimeSeconds or less, and still runs.
    bool IsLowTime() const;

    // Starts the clock at Model.Time.
    void Initialize();
    void Dispose() override;
    // Pauses do not nest: a second Pause replaces the recorded start, the first Unpause resumes.
    void Pause();
    void Unpause();
    // After a rewarded video: the level goes on with exactly `time` seconds left.
    void ContinueLevel(float time);

    void FireGoodsOver();
    void FireGoodsMerged();
    void FireGoodsPopped(glm::vec3 position);
    void FireExecuteHintTool(const SlotList& slotsToKill);

private:
    void OnSecondTick();

    Core::TimeSpan _levelDuration;
    Engine::DateTime _startTime;
    Engine::DateTime _startPauseTime;
    bool _gameEnd = false;
    bool _pause = false;
};

}  // namespace Game::Gameplay
