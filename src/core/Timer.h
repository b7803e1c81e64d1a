#pragma once
#include "core/OneListener.h"

namespace Game::Core {

// The frame timer every periodic activity hangs off. It measures frames on the device uptime clock,
// independent of the engine's game clock, and fires ONE_SECOND_TICK when that clock crosses a whole
// second (at most once per frame, unaffected by the time scale).
class Timer {
public:
    Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    ListenerEvent<> TICK{_tickListener};
    ListenerEvent<> POST_TICK{_postTickListener};
    ListenerEvent<> FIXED_TICK{_fixedTickListener};
    ListenerEvent<> ONE_SECOND_TICK{_oneSecondTickListener};

    float Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    float TimeScale() const { return _scaleTime; }
    // A negative scale is stored as 0.
    void SetTimeScale(float scale) { _scaleTime = scale > 0 ? scale : 0.0f; }
    float UnscaledTime() const { return _unscaledTime; }

    // A fresh uptime-clock reading in seconds.
    static float GetTime();

    // Frame, late and fixed steps, forwarded by the entry component.
    void Update();
    void LateUpdate() { _postTickListener.Invoke(); }
    void FixedUpdate() { _fixedTickListener.Invoke(); }

private:
    OneListener<> _tickListener;
    OneListener<> _postTickListener;
    OneListener<> _fixedTickListener;
    OneListener<> _oneSecondTickListener;
    float _unscaledTime = 0;
    float _lastTime;
    float _deltaTime = 0;
    float _scaleTime = 1;
    float _time = 0;
};

}  // namespace Game::Core
