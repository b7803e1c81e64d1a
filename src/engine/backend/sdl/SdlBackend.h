#pragma once
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/platform/Clocks.h"

struct SDL_Window;

namespace Engine {

// A resizable window with an OpenGL 3.3 core context (multisampled where the driver allows),
// mouse and touch input (mouse presses arrive as touches too), focus and quit events. The game's clocks
// advance by frame durations like the headless backend's (the runtime keeps them near the machine's), so
// a recording of a windowed run replays with the same clock readings.
class SdlBackend final : public Backend {
public:
    struct Options {
        int width = 0;  // 0: fit a portrait window to the display
        int height = 0;
        std::string title = "shelfmatch";
        bool hidden = false;
    };
    // Throws std::runtime_error when no window can be opened (no display).
    explicit SdlBackend(Options options);
    ~SdlBackend() override;

    bool IsHeadless() const override { return false; }
    void PollEvents(Runtime& runtime) override;
    void Present() override;
    double NowSeconds() override;
    void Sleep(double seconds) override;
    void ApplyVSync(int count) override;
    void AdvanceClocks(float seconds) override;
    SimulatedClockSource* WallFollowingClock() override { return _clock; }
    void SetInputEnabled(bool enabled) override { _inputEnabled = enabled; }

    SDL_Window* window() const { return _window; }
    int samples() const { return _samples; }

private:
    SDL_Window* _window = nullptr;
    void* _gl = nullptr;
    int _samples = 0;
    int _vsync = -1;
    bool _inputEnabled = true;
    SimulatedClockSource* _clock = nullptr;  // owned by Clocks while this backend lives
    bool _pointerDown = false;
    long long _pointerFinger = 0;  // the finger (or mouse) that pressed; others wait until it lifts
};

}  // namespace Engine
