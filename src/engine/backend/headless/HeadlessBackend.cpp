#include "engine/backend/headless/HeadlessBackend.h"

#include <climits>

#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"

namespace Engine {

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(Options o) {
    long long start = o.utcStartTicks ? o.utcStartTicks : Clocks::SystemUtcNowTicks();
    int offset = o.utcOffsetSeconds == INT_MIN ? Clocks::SystemUtcOffsetSeconds() : o.utcOffsetSeconds;
    auto clock = std::make_unique<SimulatedClockSource>(start, offset, 0);
    _clock = clock.get();
    Clocks::SetSource(std::move(clock));
    Screen::SetSize(o.width, o.height);
    _pointer.reserve(16);
}

HeadlessBackend::~HeadlessBackend() { Clocks::SetSource(nullptr); }

void HeadlessBackend::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

void HeadlessBackend::PollEvents(Runtime& runtime) {
    if (_focusChange >= 0) {
        if (_focusChange == 0) Input::CancelPointer();
        runtime.OnFocusChanged(_focusChange == 1);
        _focusChange = -1;
    }
    for (auto& e : _pointer) Input::PushPointer(e.phase, e.position);
    _pointer.clear();
    for (Key k : _keys) {
        Input::PushKey(k);
        Input::PushKeyUp(k);  // a tap: down this frame, not held afterwards
    }
    _keys.clear();
    if (!_text.empty()) Input::PushText(_text);
    _text.clear();
}

void HeadlessBackend::AdvanceClocks(float seconds) { _clock->Advance(seconds); }

double HeadlessBackend::NowSeconds() { return _clock->TickCountMs() / 1000.0; }

}  // namespace Engine
