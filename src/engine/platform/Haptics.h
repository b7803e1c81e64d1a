#pragma once

namespace Engine {

// Short vibrations: SDL haptics where a haptic device is present, else a game controller's rumble,
// else nothing. The devices are looked up on the first call; no line is logged per call. The headless
// backend never touches hardware and only counts the requests, which tests read.
class Haptics {
public:
    static void Vibrate(int milliseconds);
    // Whether a device was found (false until the first Vibrate on a real backend).
    static bool isAvailable();
    // Requests since the last ResetCounters (every backend), and the last duration asked for.
    static int requestCount();
    static int lastDurationMs();
    static void ResetCounters();
    // Releases the device; the next Vibrate looks again.
    static void Close();
};

}  // namespace Engine
