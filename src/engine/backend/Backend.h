#pragma once

namespace Engine {

class Runtime;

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
    // Monotonic seconds for pacing the real loop.
    virtual double NowSeconds() = 0;
    virtual void Sleep(double /*seconds*/) {}
    virtual void ApplyVSync(int /*count*/) {}
};

}  // namespace Engine
