#pragma once
#include <map>
#include <string>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// Application-wide settings and facts: frame pacing, focus, quitting, the development-build flag,
// the data folder and the deployment settings given on the command line.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // <= 0: as fast as possible
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    static bool isFocused();
    static bool isHeadless();
    static bool isDevelopmentBuild();
    static RuntimePlatform platform();
    static std::string version();
    // Folder for saves, logs and debug files; exists once the runtime has started.
    static const std::string& persistentDataPath();
    // The data folder: the build tree's until DataLocation::Locate finds the installed one.
    static const std::string& assetsPath();
    // The default CJK-capable font file; looked up (DataLocation::FontCandidates) on first use when
    // Locate has not set it. Empty when no candidate exists.
    static const std::string& defaultFontFile();

    static void Quit(int exitCode = 0);
    static bool isQuitRequested();
    static int exitCode();

    // Deployment settings (from the command line); empty when unset.
    static std::string Setting(const std::string& key, const std::string& fallback = "");
    static void SetSetting(const std::string& key, const std::string& value);

    // Runtime use.
    static void SetFocused(bool focused);
    static void SetHeadless(bool headless);
    static void SetDevelopmentBuild(bool debug);
    static void SetPersistentDataPath(const std::string& path);
    static void SetAssetsPath(const std::string& path);
    static void SetDefaultFontFile(const std::string& path);
    static void ResetQuit();
};

}  // namespace Engine
