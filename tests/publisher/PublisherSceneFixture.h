/*
 * Prepares clean global state for each test and lets it drive a real scene by object path. A test
 * stores its preferences and calls Deploy if it needs a channel, then Load, which builds the
 * runtime and plays the first frame. Step, Tap and the lookups work on the scene that is active at
 * that moment, so Load has to come before them.
 */
#pragma once
// The publisher's authored scenes played on the headless backend: a fresh runtime per scene, the store
// in a temporary folder, the desktop layer, and taps where the player sees a widget.
#include <memory>
#include <stdexcept>
#include <string>

#include "PublisherTestSupport.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/LocalizationManager.h"
using namespace Game::Publishing;

namespace PublisherTesting {

class PublisherSceneFixture : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        Engine::Application::SetPersistentDataPath(_data.path);
        LocalizationManager::ResetInstance();
        layer->android = false;
    }
    void TearDown() override {
        // The data folder is declared after the runtime and would be deleted first, so the runtime
        // is ended here while the folder still exists.
        _runtime.reset();
        LocalizationManager::ResetInstance();
        Engine::Audio::SetMasterVolume(1.0f);  // the music switch sets it
        PublisherFixture::TearDown();
    }
    // Called before Load, so the scene's components start under the new channel; Reload makes the
    // changed settings take effect.
    void Deploy(const std::string& channel, const std::string& test) {
        Engine::Application::SetSetting("channel", channel);
        Engine::Application::SetSetting("publisher-test", test);
        PublisherSettings::Reload();
    }
    void Load(const std::string& scene) {
        // Ends the old runtime before the new one is built; the assignment alone would have both
        // alive for a moment.
        _runtime.reset();
        _runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::HeadlessBackend>());
        Engine::SceneManager::LoadScene(scene);
        Engine::SceneManager::ApplyPendingLoad();
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _runtime->Step(1.0f / 60);
    }
    // Rounds to the nearest frame: 2.9 seconds become 174 frames and 0.2 become 12.
    void StepSeconds(float s) { Step(int(s * 60 + 0.5f)); }
    std::string SceneName() const { return Engine::SceneManager::ActiveScene()->name(); }
    Engine::SceneObject& Find(const std::string& path) const {
        auto* o = Engine::SceneManager::ActiveScene()->Find(path);
        // A mistyped path fails with its name instead of a null pointer.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    std::string TextOf(const std::string& path) const {
        return Find(path).GetComponent<Engine::Text>()->text();
    }
    // False as well when only a parent is hidden.
    bool Shown(const std::string& path) const { return Find(path).activeInHierarchy(); }
    // A tap where the player sees the object, delivered by the next frame.
    void Tap(const std::string& path) {
        auto center = Find(path).GetComponent<Engine::RectTransform>()->ScreenRect().center();
        // The cast holds because Load creates every runtime with this backend.
        auto& backend = static_cast<Engine::HeadlessBackend&>(_runtime->backend());
        backend.Press(center);
        backend.Release(center);
        Step();
    }

    LogLines log;
    std::unique_ptr<Engine::Runtime> _runtime;

private:
    TempFolder _data;
};

}  // namespace PublisherTesting
