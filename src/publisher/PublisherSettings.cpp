/*
 * Builds the settings in layers, each replacing the one before: the defaults in the struct, the
 * configuration asset if it loads, then the command-line settings. The result is cached on the
 * first Get.
 */
#include "publisher/PublisherSettings.h"

#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Publishing {

SHELFMATCH_ASSET(PublisherSettings);

namespace {
std::optional<PublisherSettings>& Cached() {
    static std::optional<PublisherSettings> settings;
    return settings;
}

PublisherSettings Read() {
    PublisherSettings s;
    if (auto configured = Engine::Resources::Load<PublisherSettings>(PublisherSettings::kAssetPath))
        s = *configured;
    const std::string channel = Engine::Application::Setting("channel");
    if (!channel.empty()) s.channel = channel;
    const std::string test = Engine::Application::Setting("publisher-test");
    // Only the exact words count: "on" gives true and "off" gives false, while "ON" is logged and
    // keeps the value loaded so far. An empty setting changes nothing.
    if (test == "on")
        s.isTest = true;
    else if (test == "off")
        s.isTest = false;
    else if (!test.empty())
        Engine::EngineLog::Write(Engine::LogLevel::Warning,
                                 "publisher-test must be on or off, not '" + test + "'; keeping the default");
    return s;
}
}  // namespace

void PublisherSettings::Bind(Engine::FieldBinder& b) {
    b.Optional("isTest", isTest);
    b.Optional("channel", channel);
    b.Optional("rightsHolder", rightsHolder);
    b.Optional("serviceEmail", serviceEmail);
    b.Optional("userAgreementUrl", userAgreementUrl);
}

const PublisherSettings& PublisherSettings::Get() {
    auto& s = Cached();
    if (!s) s = Read();
    return *s;
}

// References from an earlier Get stay valid and see the new values, because the cached object is
// assigned to. A Publisher copies isTest and channel in its constructor, so an existing one keeps
// the old ones.
void PublisherSettings::Reload() {
    Cached() = Read();
}

}  // namespace Game::Publishing
