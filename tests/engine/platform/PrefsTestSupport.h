/*
 * Gives tests a throwaway folder, whole-file reads and writes in binary mode, and a recorder for
 * engine log lines. A test makes a TempDir first and builds paths from it with the slash operator,
 * then hands those to ReadAll and WriteAll or to the code under test.
 */
#pragma once
// Temporary folders and log capture for the preferences and device tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/EngineLog.h"
#include "support/TempFolder.h"

namespace PrefsTesting {

class TempDir : public TestSupport::TempFolder {
public:
    TempDir() : TempFolder("prefs") {}
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    // Sorted because directory iteration has no fixed order; only bare file names are returned.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A file that cannot be opened reads as empty text, so a caller can poll for one that does not
// exist yet.
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Collects engine log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so the destructor must unregister it before lines
        // is gone.
        _id = Engine::EngineLog::AddSink([this](Engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Engine::EngineLog::RemoveSink(_id); }
    int Count(Engine::LogLevel level, const std::string& part = "") const {
        int n = 0;
        for (auto& [l, t] : lines)
            if (l == level && t.find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::pair<Engine::LogLevel, std::string>> lines;

private:
    int _id;
};

}  // namespace PrefsTesting
