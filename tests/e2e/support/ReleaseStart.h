#pragma once
// The release start screen as a player's build opens it: default publisher settings and the start screen
// on the headless backend, with the widgets' screen points the tests press.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "publisher/PublisherSettings.h"
#include "support/GameHarness.h"
using namespace Game::Publishing;

namespace ReleaseStartSupport {

using TestSupport::GameHarness;

struct DefaultSettings {
    DefaultSettings() {
        Engine::Application::SetSetting("channel", "");
        Engine::Application::SetSetting("publisher-test", "");
        PublisherSettings::Reload();
    }
    ~DefaultSettings() { PublisherSettings::Reload(); }
};

inline Engine::SceneObject& Find(GameHarness& h, const std::string& path) {
    Engine::SceneObject* o = h.scene().Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

inline glm::vec2 Centre(GameHarness& h, const std::string& path) {
    return Find(h, path).GetComponent<Engine::RectTransform>()->ScreenRect().center();
}

inline void Tap(GameHarness& h, const std::string& path) {
    const glm::vec2 p = Centre(h, path);
    h.Press(p);
    h.StepFrames(1);
    h.Release(p);
    h.StepFrames(1);
}

// Opens the game as main does and waits out the notice, on a screen of the given size.
inline std::unique_ptr<GameHarness> OpenStartScreen(int width, int height) {
    GameHarness::Options o;
    o.width = width;
    o.height = height;
    auto h = std::make_unique<GameHarness>(o);
    h->LoadScene("health");
    h->StepSeconds(3.5f);
    return h;
}

}  // namespace ReleaseStartSupport
