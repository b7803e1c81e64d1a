/*
 * Sends each message, flattened to one line, to stderr, the log file and the attached sinks in
 * that order, from a single process-wide state. The file has two size caps, and it is dropped at
 * the first failed write while the other outputs carry on. Write leads to Emit, which calls
 * ToFile; a file failure comes back through Emit to be reported. SetFile starts a fresh file, with
 * its byte count and cap notices reset.
 */
#include "engine/platform/EngineLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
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
    std::string path;
    size_t written = 0;
    size_t softCap = size_t(8) << 20;   // past it: warnings and errors only
    size_t hardCap = size_t(16) << 20;  // past it: nothing more
    bool softNoted = false, hardNoted = false;
};
// Built on first use, so code that logs during static initialisation already finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// Declared early because the calls form a ring: Emit, ToFile, FileFailed, Emit.
void Emit(LogState& s, LogLevel level, std::string_view line);

// The file stopped taking lines (a full or read-only disk): say so where the log still goes.
void FileFailed(LogState& s, const char* what, int error) {
    std::fclose(s.file);
    // Must be null before Emit runs: ToFile then returns at once, so the report cannot fail on the
    // same file and recurse.
    s.file = nullptr;
    Emit(
        s, LogLevel::Error,
        "log file " + s.path + " " + what + ": " + std::strerror(error) + "; the log goes on to stderr only");
}

void ToFile(LogState& s, LogLevel level, std::string_view line) {
    if (!s.file || s.hardNoted) return;
    // The 32 leaves room for the level prefix and newline, at most 13 bytes ("[exception] " and
    // the line end). A 100-byte line is tested as 132, but `written` grows by what fprintf really
    // wrote.
    const size_t size = line.size() + 32;
    int n = 0;
    if (s.written + size > s.hardCap) {
        s.hardNoted = true;
        n = std::fprintf(s.file, "[%s] log file full at %zu bytes: nothing more is written to it\n",
                         LogLevelName(LogLevel::Warning), s.written);
    } else if (level == LogLevel::Info && s.written + size > s.softCap) {
        // The first info line over the cap is replaced by the notice; later ones that do not fit
        // vanish silently.
        if (s.softNoted) return;
        s.softNoted = true;
        n = std::fprintf(s.file, "[%s] log file past %zu bytes: warnings and errors only from here\n",
                         LogLevelName(LogLevel::Warning), s.softCap);
    } else {
        n = std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level), int(line.size()), line.data());
    }
    if (n > 0) s.written += size_t(n);
    // Flushing per line keeps the file current if the process dies, and makes a full disk show up
    // on the line that hit it.
    if (std::fflush(s.file) != 0 || std::ferror(s.file)) FileFailed(s, "cannot be written", errno);
}

void Emit(LogState& s, LogLevel level, std::string_view line) {
    if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(line.size()), line.data());
    ToFile(s, level, line);
    for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i].sink(level, line);
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

void EngineLog::Write(LogLevel level, std::string_view text) {
    // One line each: a multi-line message is flattened so log readers can split on newlines. A message
    // of one line goes out as it is, without a copy.
    if (text.find_first_of("\n\r") == std::string_view::npos) {
        Emit(State(), level, text);
        return;
    }
    std::string line;
    line.reserve(text.size());
    // One space per character, so the length is unchanged: "a\r\nb" becomes "a", two spaces, "b".
    for (char c : text) line.push_back(c == '\n' || c == '\r' ? ' ' : c);
    Emit(State(), level, line);
}

int EngineLog::AddSink(Sink sink) {
    auto& s = State();
    s.sinks.push_back({s.nextId, std::move(sink)});
    // Ids start at 1 and are not reused, so a stale id cannot remove a later sink.
    return s.nextId++;
}

void EngineLog::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void EngineLog::SetStderrEnabled(bool enabled) {
    State().toStderr = enabled;
}

void EngineLog::SetFile(const std::string& path) {
    auto& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    s.written = 0;
    s.softNoted = s.hardNoted = false;
    if (path.empty()) return;
    // The previous run's log is kept beside this one (and the one before it goes).
    const std::string previous = path + ".1";
    // ENOENT only means there was no earlier log, as on a first run.
    if (std::rename(path.c_str(), previous.c_str()) != 0 && errno != ENOENT)
        Emit(s, LogLevel::Warning,
             "log file " + path + " not kept as " + previous + ": " + std::strerror(errno));
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file)
        Emit(s, LogLevel::Error,
             "log file " + path + " cannot be opened: " + std::strerror(errno) +
                 "; the log goes to stderr only");
}

// Takes effect from the next line, but a file that has already had its hard-cap notice stays
// silent until SetFile is called again.
void EngineLog::SetFileLimits(size_t softCap, size_t hardCap) {
    auto& s = State();
    s.softCap = softCap;
    s.hardCap = hardCap;
}

}  // namespace Engine
