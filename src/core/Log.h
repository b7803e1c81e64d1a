#pragma once
#include <exception>
#include <string_view>

namespace Game::Core {

// The game's log facade over the engine log. Info lines can be switched off; warnings and worse cannot.
class Log {
public:
    static inline bool IsLogsEnabled = true;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view text);
    // Written as "<exception type>: <what>".
    static void Exception(const std::exception& exception);
    static void Exception(std::exception_ptr exception);
};

}  // namespace Game::Core
