/*
 * Runs the level clock and passes level events on to their subscribers. Initialize takes the
 * length from Model.Time, which must be set by then, and subscribes to a one-second tick; Dispose
 * removes that subscription. Each tick works out the time left from the start time, and once
 * _gameEnd is set ticks do nothing until ContinueLevel clears it.
 */
#include "gameplay/LevelManager.h"

#include "core/ActionExtensions.h"
#include "core/Log.h"
#include "core/Timer.h"
#include "gameplay/Feedback/SoundEffects.h"

namespace Game::Gameplay {

using Core::TimeSpan;

void LevelManager::Initialize() {
    _levelDuration = Model.Time;
    _startTime = Engine::DateTime::Now();
    _timer->ONE_SECOND_TICK.Add(Core::Callback(this, &LevelManager::OnSecondTick));
}

void LevelManager::Dispose() {
    _timer->ONE_SECOND_TICK.Remove(Core::Callback(this, &LevelManager::OnSecondTick));
}

void LevelManager::Pause() {
    _startPauseTime = Engine::DateTime::Now();
    _pause = true;
}

// The start moves forward by the length of the pause: started at 100, paused at 130 and resumed at
// 150, it becomes 120, so the 30 seconds already played still count.
void LevelManager::Unpause() {
    // Without a recorded pause there is nothing to give back.
    if (_pause) _startTime.ticks += Engine::DateTime::Now().ticks - _startPauseTime.ticks;
    _pause = false;
}

void LevelManager::ContinueLevel(float time) {
    Game::Core::Log::Info("看广告增加时间");
    // The given time replaces what was left instead of adding to it.
    Model.Time = TimeSpan::FromSeconds(time);
    Model.SetChanged();
    _levelDuration = Model.Time;
    _startTime = Engine::DateTime::Now();
    _gameEnd = false;
}

void LevelManager::OnSecondTick() {
    if (_gameEnd || _pause) return;
    // Measured from the start rather than counted down, so a late tick causes no drift.
    Model.Time = _levelDuration - TimeSpan::Between(_startTime, Engine::DateTime::Now());
    Model.SetChanged();
    if (Model.Time.ticks <= 0) {
        // Set before the handlers run, so that one calling ContinueLevel can clear it again.
        _gameEnd = true;
        Feedback::SoundEffects::Play(Feedback::SoundEffects::Sound::TimeUp);
        Core::ActionExtensions::SafeInvoke(ON_TIME_IS_UP);
    } else if (IsLowTime()) {
        Feedback::SoundEffects::Play(Feedback::SoundEffects::Sound::Tick);
    }
}

bool LevelManager::IsLowTime() const {
    // The extra second includes the whole last step: with a limit of 10, 10.9 seconds left is low
    // and 11 is not.
    return !_gameEnd && Model.Time.ticks > 0 &&
           Model.Time.ticks < (kLowTimeSeconds + 1) * TimeSpan::kTicksPerSecond;
}

void LevelManager::FireGoodsOver() {
    // Stops the clock first, so no later tick can report time up on a won level.
    _gameEnd = true;
    Core::ActionExtensions::SafeInvoke(ON_LEVEL_WON);
    Core::ActionExtensions::SafeInvoke(ON_GOODS_OVER);
}

void LevelManager::FireGoodsMerged() {
    Core::ActionExtensions::SafeInvoke(ON_GOODS_MERGED);
}

void LevelManager::FireGoodsPopped(glm::vec3 position) {
    Core::ActionExtensions::SafeInvoke(ON_GOODS_POPPED, position);
}

void LevelManager::FireExecuteHintTool(const SlotList& slotsToKill) {
    Core::ActionExtensions::SafeInvoke(ON_EXECUTE_HINT_TOOL, slotsToKill);
}

}  // namespace Game::Gameplay
