/*
 * Stands in for the publisher layer by turning a call into text with Describe, logging it through
 * Note and returning a neutral value: 0, false or an empty string.
 */
#include "publisher/DesktopPublisherBridge.h"

#include "engine/platform/EngineLog.h"

namespace Game::Publishing {

namespace {
void Note(const std::string& call) {
    Engine::EngineLog::Write(Engine::LogLevel::Info, "No publisher layer on this platform: " + call);
}
}  // namespace

// Integers are written bare and strings in quotes, separated by commas, so the arguments 5 and "a"
// to f give f(5, "a"). An argument that is not an int must be a std::string, or std::get throws.
std::string DesktopPublisherBridge::Describe(const std::string& method,
                                             const std::vector<PublisherArg>& args) {
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        if (auto* n = std::get_if<int>(&args[i]))
            out += std::to_string(*n);
        else
            out += "\"" + std::get<std::string>(args[i]) + "\"";
    }
    return out + ")";
}

void DesktopPublisherBridge::Call(const std::string& method, const std::vector<PublisherArg>& args) {
    Note(Describe(method, args));
}
int DesktopPublisherBridge::CallInt(const std::string& method) {
    Note(Describe(method, {}));
    return 0;
}
bool DesktopPublisherBridge::CallBool(const std::string& method) {
    Note(Describe(method, {}));
    return false;
}
std::string DesktopPublisherBridge::CallString(const std::string& method) {
    Note(Describe(method, {}));
    return "";
}

}  // namespace Game::Publishing
