#include "engine/backend/headless/HeadlessBackend.h"

#include <climits>
#include <csignal>

#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {
// SIGTERM and SIGINT end the run like a quit request, so the scene hears OnApplicationQuit and the
// preferences store flushes on the way out. Installed before anything initialises SDL: SDL's audio
// start-up keeps a handler that is already there, where its own would turn the signal into an event
// no one polls here. A second signal takes the default action, so a stuck run still stops.
volatile std::sig_atomic_t g_quitSignal = 0;
extern "C" void OnQuitSignal(int sig) {
    g_quitSignal = sig;
}
struct sigaction g_previous[2];
const int kQuitSignals[2] = {SIGTERM, SIGINT};
int g_installed = 0;  // backends alive; the first installs, the last restores

void InstallQuitSignals() {
    if (g_installed++ > 0) return;
    g_quitSignal = 0;
    struct sigaction a = {};
    a.sa_handler = OnQuitSignal;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESETHAND;
    for (int i = 0; i < 2; ++i) sigaction(kQuitSignals[i], &a, &g_previous[i]);
}
void RestoreQuitSignals() {
    if (--g_installed > 0) return;
    for (int i = 0; i < 2; ++i) sigaction(kQuitSignals[i], &g_previous[i], nullptr);
}
}  // namespace

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(Options o) {
    long long start = o.utcStartTicks ? o.utcStartTicks : Clocks::SystemUtcNowTicks();
    int offset = o.utcOffsetSeconds == INT_MIN ? Clocks::SystemUtcOffsetSeconds() : o.utcOffsetSeconds;
    auto clock = std::make_unique<SimulatedClockSource>(start, offset, 0);
    _clock = clock.get();
    Clocks::SetSource(std::move(clock));
    Screen::SetSize(o.width, o.height);
    _pointer.reserve(16);
    InstallQuitSignals();
}

HeadlessBackend::~HeadlessBackend() {
    RestoreQuitSignals();
    Clocks::SetSource(nullptr);
}

void HeadlessBackend::SetScreenSize(int width, int height) {
    Screen::SetSize(width, height);
}

void HeadlessBackend::PollEvents(Runtime& runtime) {
    if (g_quitSignal) {
        g_quitSignal = 0;
        runtime.OnQuitRequested();
    }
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

void HeadlessBackend::AdvanceClocks(float seconds) {
    _clock->Advance(seconds);
}

double HeadlessBackend::NowSeconds() {
    return _clock->TickCountMs() / 1000.0;
}

}  // namespace Engine
