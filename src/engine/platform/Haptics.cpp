/*
 * Plays short vibrations on the first usable device, found lazily: Vibrate counts the request,
 * probes once, then drives either a haptic device or a controller. One shared state holds the open
 * device and the counters. Close releases the device and allows a new probe, and a registered
 * runtime system calls it on destruction.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Runtime.h"

namespace Engine {
namespace {

struct HapticsState {
    bool probed = false;
    bool subsystems = false;  // SDL haptic and controller subsystems initialised by us
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
    int requests = 0;
    int lastMs = 0;
};

HapticsState& S() {
    static HapticsState s;
    return s;
}

void Probe() {
    auto& s = S();
    // Set before anything can fail, so a machine without a device is not searched again on each
    // call.
    s.probed = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
    s.subsystems = true;
    for (int i = 0; i < SDL_NumHaptics() && !s.haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            s.haptic = h;
        else if (h)
            SDL_HapticClose(h);
    }
    // Controllers are tried only when no haptic device was kept, so at most one device stays open.
    for (int i = 0; i < SDL_NumJoysticks() && !s.haptic && !s.controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE)
            s.controller = c;
        else if (c)
            SDL_GameControllerClose(c);
    }
    if (s.haptic || s.controller)
        EngineLog::Write(LogLevel::Info, std::string("Vibration through ") +
                                             (s.haptic ? "haptic device" : "game controller"));
}

class HapticsShutdownSystem final : public RuntimeSystem {
public:
    ~HapticsShutdownSystem() override { Haptics::Close(); }
};

const bool registered = [] {
    Runtime::RegisterSystem("HapticsShutdown",
                            [](Runtime&) { return std::make_unique<HapticsShutdownSystem>(); });
    return true;
}();

}  // namespace

void Haptics::Vibrate(int milliseconds) {
    auto& s = S();
    // Rejected before counting; a negative value would also turn into a huge duration in the
    // Uint32 cast below.
    if (milliseconds <= 0) return;
    // Counted ahead of the headless check, so the counters work without hardware.
    ++s.requests;
    s.lastMs = milliseconds;
    if (Application::isHeadless()) return;
    if (!s.probed) Probe();
    // Both branches use about the same strength: 0xC000 of 0xFFFF is 49152 / 65535, roughly 0.75.
    if (s.haptic)
        SDL_HapticRumblePlay(s.haptic, 0.75f, Uint32(milliseconds));
    else if (s.controller)
        SDL_GameControllerRumble(s.controller, 0xC000, 0xC000, Uint32(milliseconds));
}

bool Haptics::isAvailable() {
    return S().haptic || S().controller;
}
int Haptics::requestCount() {
    return S().requests;
}
int Haptics::lastDurationMs() {
    return S().lastMs;
}
void Haptics::ResetCounters() {
    S().requests = 0;
    S().lastMs = 0;
}

// Devices are closed before their subsystems quit. Calling it twice, or before any probe, does
// nothing, and the counters survive it.
void Haptics::Close() {
    auto& s = S();
    if (s.haptic) SDL_HapticClose(s.haptic);
    if (s.controller) SDL_GameControllerClose(s.controller);
    if (s.subsystems) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    s.subsystems = false;
    s.haptic = nullptr;
    s.controller = nullptr;
    s.probed = false;
}

}  // namespace Engine
