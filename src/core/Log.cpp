/*
 * Passes messages to the engine log at a fixed level per method; info lines depend on a switch,
 * and exceptions are turned into text first.
 */
#include "core/Log.h"

#include <string>
#include <typeinfo>

#include "core/TypeName.h"
#include "engine/platform/EngineLog.h"

namespace Game::Core {

void Log::Info(std::string_view message) {
    if (IsLogsEnabled) Engine::EngineLog::Write(Engine::LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Engine::EngineLog::Write(Engine::LogLevel::Warning, message);
}
void Log::Error(std::string_view text) {
    Engine::EngineLog::Write(Engine::LogLevel::Error, text);
}
void Log::Exception(const std::exception& exception) {
    Engine::EngineLog::Write(Engine::LogLevel::Exception,
                             TypeNameOf(typeid(exception)) + ": " + exception.what());
}
void Log::Exception(std::exception_ptr exception) {
    // A null pointer must be stopped here, since rethrowing one is undefined.
    if (!exception) return;
    try {
        // Rethrowing is how the stored exception's type is recovered; one not derived from
        // std::exception has no text to show.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Engine::EngineLog::Write(Engine::LogLevel::Exception, "unknown exception");
    }
}

}  // namespace Game::Core
