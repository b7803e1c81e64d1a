#pragma once
#include <string>
#include <vector>

namespace Engine {

// One folder or file the lookup looked at, and why it was a candidate.
struct DataCandidate {
    std::string path;
    std::string why;  // "installed", "Debian font package", "build tree", ...
};

// Finds the read-only data of an installed, copied or freshly built game without compiled-in install
// paths: the assets folder and the default (CJK-capable) font. An install in any prefix is found
// relative to the binary (SDL's base path); the build tree is the developer's fallback, which the
// environment switch SHELFMATCH_NO_DEV_ASSETS=1 turns off so a test can prove the installed copy is used.
class DataLocation {
public:
    // The folder holding the running binary, with a trailing slash; empty when the system cannot tell.
    static std::string BasePath();
    static bool DevelopmentFallbackAllowed();

    // Assets folders in the order they are tried: <base>/../share/shelfmatch, then the build tree's.
    static std::vector<DataCandidate> AssetCandidates(const std::string& basePath);
    // Default font files in the order they are tried: a font under the install prefix, the fixed paths
    // of the distributions' WenQuanYi Micro Hei packages (no fontconfig), then the one the build found.
    static std::vector<DataCandidate> FontCandidates(const std::string& basePath);

    // The first candidate folder that holds `marker` (a file every assets folder has); -1 when none.
    static int FindFolder(const std::vector<DataCandidate>& candidates, const std::string& marker);
    static int FindFile(const std::vector<DataCandidate>& candidates);
    // "a (why), b (why)" for error messages.
    static std::string Describe(const std::vector<DataCandidate>& candidates);

    // Sets Application's assets folder and default font from the first candidates that exist and logs
    // which were used. False, with `error` naming every path tried, when either is missing.
    static bool Locate(const std::string& marker, std::string& error);
};

}  // namespace Engine
