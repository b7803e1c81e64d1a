// The preferences store's quarantine on a file system without hard links (emscripten's, as in the
// browser): a damaged file must still be moved aside, and older evidence never overwritten.
// Built by scripts/build-web.sh, run under node by scripts/test-web.sh; exits non-zero on a fault.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/platform/PrefsFile.h"

namespace {
int failures = 0;
void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
}
std::string Content(const std::string& path) {
    return Engine::PrefsFile::Read(path).value_or("<missing>");
}
}  // namespace

int main() {
    const std::string dir = "/tmp/prefs-check", path = dir + "/prefs.json";
    ::mkdir(dir.c_str(), 0700);
    std::string error;
    Check(Engine::PrefsFile::WriteAtomically(path, "first damaged", error), "write: " + error);
    Check(::link(path.c_str(), (dir + "/probe").c_str()) != 0,
          "this file system has hard links; the check proves nothing");

    Check(Engine::PrefsFile::MoveAside(path) == path + ".corrupt", "first move aside names .corrupt");
    Check(Content(path + ".corrupt") == "first damaged", "the evidence keeps the damaged bytes");
    Check(!Engine::PrefsFile::Read(path), "the damaged file is gone from its place");

    Check(Engine::PrefsFile::WriteAtomically(path, "second damaged", error), "write again: " + error);
    Check(Engine::PrefsFile::MoveAside(path) == path + ".corrupt.1", "second move aside takes the next name");
    Check(Content(path + ".corrupt") == "first damaged", "older evidence is never overwritten");
    Check(Content(path + ".corrupt.1") == "second damaged", "the newer evidence keeps its bytes");
    Check(Engine::PrefsFile::MoveAside(path).empty(), "moving a missing file fails");
    if (failures == 0) std::puts("prefs move-aside without hard links: ok");
    return failures == 0 ? 0 : 1;
}
