// The notice that progress cannot be saved (a full or read-only disk, a store that cannot be read): at
// the first failed flush of a run the template "Prefabs/UI/SaveProblemNotice" goes over the current
// screen for a few seconds, once. A flush fails most often as a level ends, just before the next scene
// loads, so the notice is put into each new scene until its time is up.
#include <memory>

#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace {
constexpr const char* kTemplate = "Prefabs/UI/SaveProblemNotice";
constexpr const char* kName = "SaveProblemNotice";
constexpr float kSeconds = 5.0f;

class SaveProblemNoticeSystem final : public Engine::RuntimeSystem {
public:
    void EndOfFrame(Engine::Scene& scene) override {
        if (_state == State::Done) return;
        if (_state == State::Watching) {
            // A counter read under the store's lock: nothing is allocated while nothing fails.
            if (Engine::Prefs::SaveFailures() == _failuresBefore) return;
            _state = State::Showing;
            _remaining = kSeconds;
            Engine::EngineLog::Write(Engine::LogLevel::Info, "told the player that progress cannot be saved");
        }
        _remaining -= Engine::Time::unscaledDeltaTime();
        Engine::SceneObject* shown = scene.Find(kName);
        if (_remaining <= 0) {
            if (shown) shown->Destroy();
            _state = State::Done;
        } else if (!shown) {
            Show(scene);
        }
    }

private:
    void Show(Engine::Scene& scene) {
        try {
            if (auto notice = Engine::Resources::Load<Engine::Template>(kTemplate))
                Engine::Instantiate(*notice, scene, nullptr);
            else
                _state = State::Done;
        } catch (const std::exception& e) {
            Engine::EngineLog::Write(Engine::LogLevel::Error,
                                     std::string("save notice not shown: ") + e.what());
            _state = State::Done;
        }
    }

    enum class State { Watching, Showing, Done } _state = State::Watching;
    float _remaining = 0;
    // One runtime is one run of the game; a process that runs several (the tests) counts from its start.
    uint64_t _failuresBefore = Engine::Prefs::SaveFailures();
};

const bool registered = [] {
    Engine::Runtime::RegisterSystem(
        "SaveNotice", [](Engine::Runtime&) { return std::make_unique<SaveProblemNoticeSystem>(); });
    return true;
}();
}  // namespace
