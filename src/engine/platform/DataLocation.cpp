/*
 * Builds ordered lists of places where the assets folder and the font may be and picks the first
 * that exists, so list order is priority. Locate runs the whole lookup and hands the results to
 * Application, or describes the same lists in its error. Application::defaultFontFile uses the
 * font part alone.
 */
#include "engine/platform/DataLocation.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {
// Works on the text only, so the path need not exist and symbolic links are not followed:
// "/opt/game/bin/../share/shelfmatch" becomes "/opt/game/share/shelfmatch".
std::string Normal(const std::string& path) {
    return fs::path(path).lexically_normal().string();
}
}  // namespace

std::string DataLocation::BasePath() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    // SDL hands over ownership of the buffer, so it is copied before being released with SDL_free.
    std::string result = base;
    SDL_free(base);
    return result;
}

bool DataLocation::DevelopmentFallbackAllowed() {
    const char* off = std::getenv("SHELFMATCH_NO_DEV_ASSETS");
    // Unset, empty or exactly "0" keeps the fallback; any other value, even "false", turns it off.
    return !off || !*off || std::string(off) == "0";
}

std::vector<DataCandidate> DataLocation::AssetCandidates(const std::string& basePath) {
    std::vector<DataCandidate> out;
    // Without a base path the entry is left out, as "../share" would otherwise be resolved against
    // the working folder. The list can therefore be empty when the fallback is off too.
    if (!basePath.empty()) out.push_back({Normal(basePath + "../share/shelfmatch"), "installed"});
    if (DevelopmentFallbackAllowed()) out.push_back({Normal(SHELFMATCH_ASSETS_DIR), "build tree"});
    return out;
}

// The three package paths are added unconditionally, so the list is never empty; Locate relies on
// this when it calls fonts.front().
std::vector<DataCandidate> DataLocation::FontCandidates(const std::string& basePath) {
    static constexpr const char* kFile = "wqy-microhei.ttc";
    std::vector<DataCandidate> out;
    if (!basePath.empty())
        out.push_back({Normal(basePath + "../share/fonts/truetype/wqy/" + kFile), "install prefix"});
    out.push_back({std::string("/usr/share/fonts/truetype/wqy/") + kFile, "Debian font package"});
    out.push_back({std::string("/usr/share/fonts/wqy-microhei/") + kFile, "Fedora font package"});
    out.push_back({std::string("/usr/share/fonts/wenquanyi/wqy-microhei/") + kFile, "Arch font package"});
#ifdef SHELFMATCH_FONT_FILE
    if (DevelopmentFallbackAllowed() && *SHELFMATCH_FONT_FILE)
        out.push_back({SHELFMATCH_FONT_FILE, "found by the build"});
#endif
    return out;
}

int DataLocation::FindFolder(const std::vector<DataCandidate>& candidates, const std::string& marker) {
    for (size_t i = 0; i < candidates.size(); ++i) {
        // With an error_code the check does not throw on file system errors: a folder that is
        // missing or cannot be read just fails to match and the search goes on.
        std::error_code ec;
        if (fs::is_regular_file(fs::path(candidates[i].path) / marker, ec)) return int(i);
    }
    return -1;
}

int DataLocation::FindFile(const std::vector<DataCandidate>& candidates) {
    for (size_t i = 0; i < candidates.size(); ++i) {
        std::error_code ec;
        if (fs::is_regular_file(candidates[i].path, ec)) return int(i);
    }
    return -1;
}

std::string DataLocation::Describe(const std::vector<DataCandidate>& candidates) {
    std::string out;
    for (auto& c : candidates) out += (out.empty() ? "" : ", ") + c.path + " (" + c.why + ")";
    if (out.empty()) out = "nowhere";
    return out;
}

// Assets are checked before the font, so when both are missing the error names only the assets. On
// success error is left untouched.
bool DataLocation::Locate(const std::string& marker, std::string& error) {
    const std::string base = BasePath();
    auto assets = AssetCandidates(base);
    int a = FindFolder(assets, marker);
    if (a < 0) {
        error = "cannot find the game's data (" + marker + ") in " + Describe(assets);
        if (!DevelopmentFallbackAllowed())
            error += "; the build tree is not tried while SHELFMATCH_NO_DEV_ASSETS is set";
        return false;
    }
    auto fonts = FontCandidates(base);
    int f = FindFile(fonts);
    if (f < 0) {
        error = "cannot find the font " + fs::path(fonts.front().path).filename().string() +
                " (Debian package fonts-wqy-microhei) at " + Describe(fonts);
        return false;
    }
    // Reached only when both were found, so a failed call leaves Application's paths as they were.
    Application::SetAssetsPath(assets[a].path);
    Application::SetDefaultFontFile(fonts[f].path);
    EngineLog::Write(LogLevel::Info, "assets: " + assets[a].path + " (" + assets[a].why + ")");
    EngineLog::Write(LogLevel::Info, "font: " + fonts[f].path + " (" + fonts[f].why + ")");
    return true;
}

}  // namespace Engine
