#pragma once
// Shared fixtures of the publisher tests: a scripted publisher layer, a fresh preferences store in a
// temporary folder and the engine log captured line by line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "publisher/DesktopPublisherBridge.h"
#include "publisher/Publisher.h"
#include "publisher/PublisherBridge.h"
#include "publisher/PublisherSettings.h"
#include "support/TempFolder.h"
using namespace Game::Publishing;

namespace PublisherTesting {

// Plays the publisher's Android layer: records every call and answers from scripted values.
class ScriptedBridge final : public PublisherBridge {
public:
    struct Shared {
        bool android = true;
        std::vector<std::string> calls;  // "changeState(1)", "getChannel()"
        std::map<std::string, int> ints;
        std::map<std::string, bool> bools;
        std::map<std::string, std::string> texts;
        int Count(const std::string& call) const {
            int n = 0;
            for (auto& c : calls) n += c == call;
            return n;
        }
    };
    explicit ScriptedBridge(std::shared_ptr<Shared> s) : _s(std::move(s)) {}
    bool isAndroid() const override { return _s->android; }
    void Call(const std::string& method, const std::vector<PublisherArg>& args) override {
        _s->calls.push_back(DesktopPublisherBridge::Describe(method, args));
    }
    int CallInt(const std::string& m) override { return Record(m), _s->ints[m]; }
    bool CallBool(const std::string& m) override { return Record(m), _s->bools[m]; }
    std::string CallString(const std::string& m) override { return Record(m), _s->texts[m]; }

private:
    void Record(const std::string& m) { _s->calls.push_back(m + "()"); }
    std::shared_ptr<Shared> _s;
};

class TempFolder : public TestSupport::TempFolder {
public:
    TempFolder() : TestSupport::TempFolder("publisher") {}
};

class LogLines {
public:
    LogLines() {
        _id = Engine::EngineLog::AddSink(
            [this](Engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogLines() { Engine::EngineLog::RemoveSink(_id); }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
    bool Has(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int _id;
};

// A fresh store, the build's channel in test mode (a player's build is not in test mode; these tests choose
// other modes explicitly) and the scripted layer installed for each test.
class PublisherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetSetting("channel", "");
        Engine::Application::SetSetting("publisher-test", "on");
        PublisherSettings::Reload();
        Engine::Prefs::Open(_folder.path);
        Engine::Application::ResetQuit();
        _previous = PublisherBridge::Install(std::make_unique<ScriptedBridge>(layer));
    }
    void TearDown() override {
        PublisherBridge::Install(std::move(_previous));
        Engine::Prefs::Close();
        Engine::Application::ResetQuit();
        Engine::Application::SetDevelopmentBuild(false);
    }
    // Selects test mode, the Android layer, or neither (desktop).
    void Mode(bool test, bool android) {
        layer->android = android;
        for (Publisher* c : _constants) c->isTest = test;
    }

    const std::string& prefsFolder() const { return _folder.path; }

    std::shared_ptr<ScriptedBridge::Shared> layer = std::make_shared<ScriptedBridge::Shared>();
    std::vector<Publisher*> _constants;

private:
    TempFolder _folder;
    std::unique_ptr<PublisherBridge> _previous;
};

}  // namespace PublisherTesting
