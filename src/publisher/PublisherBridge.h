#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Game::Publishing {

// One argument of a call into the publisher's layer: an int or a text.
using PublisherArg = std::variant<int, std::string>;

// The publisher's Android layer as the game reaches it: named instance methods on the current activity,
// taking ints and texts and optionally returning an int, a bool or a text. Publisher is its only caller.
//
// The game installs one bridge for the run: the JNI bridge on Android, the desktop bridge elsewhere
// (no layer: calls are logged and answer nothing). Tests install a scripted one.
class PublisherBridge {
public:
    virtual ~PublisherBridge() = default;

    // True when calls reach a real publisher layer (the engine runs on Android).
    virtual bool isAndroid() const = 0;

    virtual void Call(const std::string& method, const std::vector<PublisherArg>& args) = 0;
    void Call(const std::string& method) { Call(method, {}); }
    virtual int CallInt(const std::string& method) = 0;
    virtual bool CallBool(const std::string& method) = 0;
    virtual std::string CallString(const std::string& method) = 0;

    // The installed bridge; the platform's own is created on first use.
    static PublisherBridge& Current();
    // Replaces the installed bridge (nullptr: back to the platform's own on next use); returns the old one.
    static std::unique_ptr<PublisherBridge> Install(std::unique_ptr<PublisherBridge> bridge);
    static std::unique_ptr<PublisherBridge> CreatePlatformBridge();
};

}  // namespace Game::Publishing
