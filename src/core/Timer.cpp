/*
 * Turns uptime readings into scaled and unscaled frame times, updating them all before listeners
 * run so that they read this frame's values.
 */
#include "core/Timer.h"

#include <cmath>

#include "engine/platform/Clocks.h"

namespace Game::Core {

Timer::Timer() : _lastTime(GetTime()) {}

float Timer::GetTime() {
    return float(Engine::Clocks::Source().TickCountMs()) / 1000.0f;
}

void Timer::Update() {
    const float now = GetTime();
    const float previous = _lastTime;
    const float delta = now - _lastTime;
    _unscaledTime += delta;
    _lastTime = now;
    _deltaTime = delta * _scaleTime;
    _time += _deltaTime;
    _tickListener.Invoke();
    // A frame from 4.9 to 7.2 fires once, since only the floors 4 and 7 are compared.
    if (std::floor(now) > std::floor(previous)) _oneSecondTickListener.Invoke();
}

}  // namespace Game::Core
