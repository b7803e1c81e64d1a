#pragma once
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace Engine {

// Facts about the device and the few things the game asks of it. Audio and vibration live in Audio and
// Haptics; the screen size in Screen.
class Device {
public:
    // The development build (--debug): debug buttons and logs.
    static bool isDevelopmentBuild() { return Application::isDevelopmentBuild(); }
    static RuntimePlatform platform() { return Application::platform(); }
    static bool isMobile();
    // "Linux", "Android", "iOS", "Windows", "macOS".
    static std::string platformName();
    // The hardware and system as reported by the OS, e.g. "x86_64 Linux 6.1.0".
    static std::string deviceModel();

    // A random identifier (32 lowercase hex digits) created on first use and kept in "device-id" in the
    // data folder, so it stays the same across launches and survives a wipe of the preferences store.
    // A missing or malformed file gets a fresh one. Cached per data folder.
    static std::string deviceUniqueIdentifier();

    // Portrait, landscape or auto-rotation. The setting is kept in Screen; on mobile it also becomes the
    // SDL orientation hint, which SDL applies to windows it creates from then on.
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);

    // Opens a web page in the system browser. Only http:// and https:// URLs with a host are accepted;
    // anything else is refused with a warning line and false. The headless backend logs the URL instead
    // of opening it ("OpenURL: <url>"). Returns whether the page was handed to the system.
    static bool OpenURL(const std::string& url);
    // True when `url` would be accepted by OpenURL.
    static bool IsOpenableURL(const std::string& url);

    static void Quit(int exitCode = 0) { Application::Quit(exitCode); }
};

}  // namespace Engine
