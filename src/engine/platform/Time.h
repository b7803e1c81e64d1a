#pragma once

namespace Engine {

// The engine's game clock: scaled seconds since start, the last frame's scaled delta, and the time scale.
// The runtime advances it once per frame; it does not move within a frame.
class Time {
public:
    static float time();          // scaled seconds since the runtime started
    static float deltaTime();     // scaled duration of the current frame
    static float unscaledTime();  // unscaled seconds since the runtime started
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values clamp to 0
    static long frameCount();

    // Runtime use: advance by one frame of the given unscaled duration.
    static void AdvanceFrame(float unscaledDelta);
    static void Reset();
};

}  // namespace Engine
