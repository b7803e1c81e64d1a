#pragma once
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
    // Opens (truncating) a log file that receives every line; an empty path closes it.
    static void SetFile(const std::string& path);
};

}  // namespace Engine
