#include "engine/platform/EngineLog.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {
struct SinkEntry {
    int id;
    EngineLog::Sink sink;
};
struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool toStderr = true;
    std::FILE* file = nullptr;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void EngineLog::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // One line each: a multi-line message is flattened so log readers can split on newlines.
    std::string line;
    line.reserve(text.size());
    for (char c : text) line.push_back(c == '\n' || c == '\r' ? ' ' : c);
    if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", LogLevelName(level), line.c_str());
        std::fflush(s.file);
    }
    for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i].sink(level, line);
}

int EngineLog::AddSink(Sink sink) {
    auto& s = State();
    s.sinks.push_back({s.nextId, std::move(sink)});
    return s.nextId++;
}

void EngineLog::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void EngineLog::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }

void EngineLog::SetFile(const std::string& path) {
    auto& s = State();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
}

}  // namespace Engine
