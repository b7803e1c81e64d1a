#pragma once
#include <string>
#include "engine/Fwd.h"

namespace Game::Publishing {

// Deployment settings of the publisher build: which store channel it belongs to, whether the publisher
// layer is replaced by the local test behaviour, the rights holder named on the health notice, the
// customer-service address and the user-agreement page. Defaults come from the build's configuration;
// the command line (--channel NAME, --publisher-test on|off) overrides them.
struct PublisherSettings {
    bool isTest = false;  // a player's build; tests and development ask for it (--publisher-test on)
    std::string channel = "xiaomi";
    std::string rightsHolder = "Veltaro";
    std::string serviceEmail;
    std::string userAgreementUrl;

    // The configuration asset "My/PublisherSettings" holds the build's defaults.
    void Bind(Engine::FieldBinder& b);
    static constexpr const char* kAssetPath = "My/PublisherSettings";

    // Read once per run (configuration, then the command line); Reload reads them again.
    static const PublisherSettings& Get();
    static void Reload();
};

}  // namespace Game::Publishing
