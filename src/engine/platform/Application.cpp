/*
 * Keeps process-wide settings behind static accessors, with one AppState, reached through S(),
 * holding them. Most accessors only store or return a field, so setting a value triggers nothing
 * else here. The exceptions are platform(), decided at compile time, and defaultFontFile(), which
 * searches through DataLocation on first use. DataLocation::Locate feeds the assets and font paths
 * back in through the setters. Quitting is a flag and a code that the caller has to poll.
 */
#include "engine/platform/Application.h"

#include "engine/platform/DataLocation.h"

namespace Engine {
namespace {
struct AppState {
    int fps = 60, vsync = 1;
    bool background = true, focused = true, headless = false, debug = false, quit = false;
    int exitCode = 0;
    std::string dataPath;  // none until the program names one: nothing is written into the working folder
    std::string assetsPath = SHELFMATCH_ASSETS_DIR;
    std::string fontFile;
    bool fontLooked = false;
    std::map<std::string, std::string> settings;
};
// The function-local static is built on the first call, so static initializers elsewhere can use
// these accessors whatever the initialization order.
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

int Application::targetFrameRate() {
    return S().fps;
}
void Application::SetTargetFrameRate(int fps) {
    S().fps = fps;
}
int Application::vSyncCount() {
    return S().vsync;
}
void Application::SetVSyncCount(int c) {
    S().vsync = c;
}
bool Application::runInBackground() {
    return S().background;
}
void Application::SetRunInBackground(bool r) {
    S().background = r;
}
bool Application::isFocused() {
    return S().focused;
}
bool Application::isHeadless() {
    return S().headless;
}
bool Application::isDevelopmentBuild() {
    return S().debug;
}
RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}
std::string Application::version() {
    return SHELFMATCH_VERSION;
}
const std::string& Application::persistentDataPath() {
    return S().dataPath;
}
const std::string& Application::assetsPath() {
    return S().assetsPath;
}
// fontLooked is set before the search, so a failed search is remembered too: the path stays empty
// and the disk is not probed again.
const std::string& Application::defaultFontFile() {
    if (!S().fontLooked) {
        S().fontLooked = true;
        auto fonts = DataLocation::FontCandidates(DataLocation::BasePath());
        if (int i = DataLocation::FindFile(fonts); i >= 0) S().fontFile = fonts[size_t(i)].path;
    }
    return S().fontFile;
}
// A later call overwrites the code: Quit(2) followed by Quit(0) leaves 0.
void Application::Quit(int code) {
    S().quit = true;
    S().exitCode = code;
}
bool Application::isQuitRequested() {
    return S().quit;
}
int Application::exitCode() {
    return S().exitCode;
}
// Uses find instead of operator[], so asking for an unset key does not insert it. A key stored
// with an empty value counts as set and hides the fallback.
std::string Application::Setting(const std::string& key, const std::string& fallback) {
    auto it = S().settings.find(key);
    return it == S().settings.end() ? fallback : it->second;
}
void Application::SetSetting(const std::string& key, const std::string& value) {
    S().settings[key] = value;
}
void Application::SetFocused(bool f) {
    S().focused = f;
}
void Application::SetHeadless(bool h) {
    S().headless = h;
}
void Application::SetDevelopmentBuild(bool d) {
    S().debug = d;
}
void Application::SetPersistentDataPath(const std::string& p) {
    S().dataPath = p;
}
void Application::SetAssetsPath(const std::string& p) {
    S().assetsPath = p;
}
// Marks the lookup as done, so defaultFontFile returns this path as it is and does not search over
// it.
void Application::SetDefaultFontFile(const std::string& p) {
    S().fontFile = p;
    S().fontLooked = true;
}
void Application::ResetQuit() {
    S().quit = false;
    S().exitCode = 0;
}

}  // namespace Engine
