/*
 * Describes the device and passes requests on to it: platform and model names, an identifier per
 * data folder, screen orientation and opening web pages. deviceUniqueIdentifier makes an
 * identifier with NewId only when none that passes IsHexId can be read. OpenURL goes ahead only
 * with addresses that IsOpenableURL accepts. Set the persistent data path before first asking for
 * the identifier, because without a folder it is not saved.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <random>

#include "engine/platform/EngineLog.h"
#include "engine/platform/PrefsFile.h"

namespace Engine {
namespace {

// Accepts just the form NewId produces, 32 lowercase hex digits; upper-case digits fail, and the
// stored identifier is then replaced.
bool IsHexId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewId() {
    // random_device reads the kernel's generator: distinct per device, unlike the seeded game random.
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {  // 128 bits
        // Each 32-bit value gives eight digits, lowest byte first and the high half of each byte
        // first: 0x12345678 becomes "78563412".
        uint32_t v = rd();
        for (int k = 0; k < 4; ++k) {
            id += hex[(v >> (k * 8 + 4)) & 0xf];
            id += hex[(v >> (k * 8)) & 0xf];
        }
    }
    return id;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool Device::isMobile() {
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string Device::platformName() {
    switch (platform()) {
        case RuntimePlatform::LinuxPlayer:
            return "Linux";
        case RuntimePlatform::WindowsPlayer:
            return "Windows";
        case RuntimePlatform::OSXPlayer:
            return "macOS";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "iOS";
    }
    // Reached only for a value outside the enumerators. The switch has no default, so compilers
    // can warn when a new enumerator is not handled.
    return "Unknown";
}

// Joins machine, system name and release with spaces; SDL's platform name is the fallback when
// uname fails.
std::string Device::deviceModel() {
    utsname u{};
    if (::uname(&u) == 0) return std::string(u.machine) + " " + u.sysname + " " + u.release;
    return std::string(SDL_GetPlatform());
}

std::string Device::deviceUniqueIdentifier() {
    static std::mutex mutex;
    static std::map<std::string, std::string> cache;  // data folder -> id
    // Held through reading and writing, so two threads asking at once cannot create different
    // identifiers for the same folder.
    std::lock_guard lock(mutex);
    const std::string folder = Application::persistentDataPath();
    // Cached per folder, so a changed data path leads to its own identifier instead of the
    // previous one.
    if (auto it = cache.find(folder); it != cache.end()) return it->second;

    const std::string path = folder + "/device-id";
    std::string id;
    try {
        // With no folder set the path would be "/device-id" in the file system root, so reading is
        // skipped.
        if (auto text = folder.empty() ? std::nullopt : PrefsFile::Read(path)) {
            // Trailing white space is trimmed because the file is written with a newline, which
            // would make the length 33 and fail IsHexId.
            id = *text;
            while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
            if (!IsHexId(id)) {
                EngineLog::Write(LogLevel::Warning,
                                 "Device identifier in " + path + " is malformed; making a new one");
                id.clear();
            }
        }
    } catch (const std::exception& e) {
        // An exception from reading leaves id empty, so a new one is made below just as for a
        // missing file.
        EngineLog::Write(LogLevel::Warning, std::string("Device identifier unreadable: ") + e.what());
    }
    if (id.empty()) {
        id = NewId();
        std::string error;
        if (folder.empty())
            EngineLog::Write(LogLevel::Warning,
                             "Device identifier kept for this run only: no data folder is set");
        else if (!PrefsFile::WriteAtomically(path, id + "\n", error))
            EngineLog::Write(LogLevel::Error, "Device identifier not saved: " + error);
    }
    // Stored even when saving failed, so the identifier at least stays the same for the rest of
    // the run.
    cache[folder] = id;
    return id;
}

ScreenOrientation Device::orientation() {
    return Screen::orientation();
}

// Screen is updated on every platform, the SDL hint only on mobile ones. The hint is a
// space-separated list of the orientations SDL may use, so Landscape allows both sides.
void Device::SetOrientation(ScreenOrientation orientation) {
    Screen::SetOrientation(orientation);
    if (!isMobile()) return;
    const char* value = "Portrait";
    switch (orientation) {
        case ScreenOrientation::Portrait:
            value = "Portrait";
            break;
        case ScreenOrientation::Landscape:
            value = "LandscapeLeft LandscapeRight";
            break;
        case ScreenOrientation::AutoRotation:
            value = "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight";
            break;
    }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, value);
}

bool Device::IsOpenableURL(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    // Lowercased because URL schemes ignore case.
    const std::string scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    // A host must follow, and nothing that a shell or the browser launcher could read as a separator.
    const size_t hostStart = colon + 3;
    // Refuses an address that ends after the scheme or goes straight to a path, query or fragment,
    // since its host is empty.
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
        return false;
    // Refuses space, control characters and DEL anywhere. Without the cast, non-ASCII bytes would
    // be negative where char is signed and be refused as well.
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        std::string shown;
        // Control characters become question marks, so a refused address cannot break the log
        // line.
        for (char c : url) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
        EngineLog::Write(LogLevel::Warning, "OpenURL refused (only http and https web pages open): " + shown);
        return false;
    }
    // A headless run only logs the address and reports success, so callers take the same path as
    // with a browser.
    if (Application::isHeadless()) {
        EngineLog::Write(LogLevel::Info, "OpenURL: " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        EngineLog::Write(LogLevel::Warning, "OpenURL failed for " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
