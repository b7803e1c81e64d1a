#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

// The engine log: one line per message, "[level] text", to stderr and to every attached sink.
// Sinks let the runtime mirror the log into a file and let tests read what was written.
class EngineLog {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetStderrEnabled(bool enabled);
    // Opens a log file that receives every line; an empty path closes it. A log already at `path` (the
    // previous run's) is kept as `path.1`. A file that cannot be opened or written (a full or read-only
    // disk) is reported on the other outputs once, and the log goes on there.
    static void SetFile(const std::string& path);
    // Caps of the log file: past `softCap` bytes only warnings and errors go to it, past `hardCap`
    // nothing (8 and 16 MB unless set), so thousands of bot levels cannot fill the disk.
    static void SetFileLimits(size_t softCap, size_t hardCap);
};

}  // namespace Engine
