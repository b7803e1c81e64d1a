#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/Input.h"

namespace Engine {

// No window and no GL. The caller steps frames; every clock (uptime, game clock, local date and time)
// advances by simulated time only, so a run repeats exactly for a given seed. Pointer events queued
// here are delivered at the start of the next frame, at screen points (pixels, y up).
// While one lives, SIGTERM and SIGINT request a normal quit (Application::Quit) at the next frame.
class HeadlessBackend final : public Backend {
public:
    struct Options {
        int width = 1080;
        int height = 2340;
        // Simulated date start; 0 takes the machine's current UTC time.
        long long utcStartTicks = 0;
        // Zone offset; INT32_MIN takes the machine's.
        int utcOffsetSeconds = -2147483647 - 1;
    };
    HeadlessBackend();
    explicit HeadlessBackend(Options options);
    ~HeadlessBackend() override;

    bool IsHeadless() const override { return true; }
    void PollEvents(Runtime& runtime) override;
    void AdvanceClocks(float seconds) override;
    double NowSeconds() override;

    void Press(glm::vec2 screenPoint) { Queue(PointerPhase::Down, screenPoint); }
    void Drag(glm::vec2 screenPoint) { Queue(PointerPhase::Move, screenPoint); }
    void Release(glm::vec2 screenPoint) { Queue(PointerPhase::Up, screenPoint); }
    void Queue(PointerPhase phase, glm::vec2 screenPoint) { _pointer.push_back({phase, screenPoint}); }
    void PressKey(Key key) { _keys.push_back(key); }
    // Text typed on the keyboard, delivered with the next frame.
    void TypeText(const std::string& utf8) { _text += utf8; }
    void SetFocus(bool focused) { _focusChange = focused ? 1 : 0; }
    void SetScreenSize(int width, int height);
    SimulatedClockSource& clock() { return *_clock; }

private:
    std::vector<PointerEvent> _pointer;
    std::vector<Key> _keys;
    std::string _text;
    int _focusChange = -1;
    SimulatedClockSource* _clock = nullptr;  // owned by Clocks while this backend lives
};

}  // namespace Engine
