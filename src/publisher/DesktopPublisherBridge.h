#pragma once
#include "publisher/PublisherBridge.h"

namespace Game::Publishing {

// Where no publisher layer exists (desktop, and Android before the activity is attached): every call is
// written to the log and answers nothing, so a request that reaches it is visible but harmless.
class DesktopPublisherBridge final : public PublisherBridge {
public:
    bool isAndroid() const override { return false; }
    void Call(const std::string& method, const std::vector<PublisherArg>& args) override;
    int CallInt(const std::string& method) override;
    bool CallBool(const std::string& method) override;
    std::string CallString(const std::string& method) override;

    // "changeADT(100000000)": the form of the log line, shared with tests.
    static std::string Describe(const std::string& method, const std::vector<PublisherArg>& args);
};

}  // namespace Game::Publishing
