#pragma once
#include "engine/Fwd.h"

namespace Engine {

// What the runtime needs from a platform: events, clocks and a place to present frames.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool IsHeadless() const = 0;
    // Delivers events that arrived since the last frame into Input, Screen and the runtime.
    virtual void PollEvents(Runtime& runtime) = 0;
    // Advances simulated clocks by one frame; real backends leave this empty.
    virtual void AdvanceClocks(float /*seconds*/) {}
    virtual void Present() {}
    // The clocks a window's frames advance, which the runtime keeps near the machine's; none elsewhere.
    virtual SimulatedClockSource* WallFollowingClock() { return nullptr; }
    // Monotonic seconds for pacing the real loop.
    virtual double NowSeconds() = 0;
    virtual void Sleep(double /*seconds*/) {}
    virtual void ApplyVSync(int /*count*/) {}
    // Off while a recording is played back: the player's own input would change the run. Quitting
    // (closing the window) still works.
    virtual void SetInputEnabled(bool /*enabled*/) {}
};

}  // namespace Engine
