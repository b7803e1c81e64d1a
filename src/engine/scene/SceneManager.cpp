/*
 * Keeps one active scene and replaces it on request. LoadScene only records a name;
 * ApplyPendingLoad later destroys the old scene, creates the new one and fills it from a builder
 * or, if none has the name, through the file loader. The calls share the one State behind S(), so
 * a builder or loader must be set before the load that needs it is applied.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/platform/EngineLog.h"

namespace Engine {
namespace {
struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::function<bool(const std::string&, Scene&)> fileLoader;
    std::function<bool(const std::string&)> fileFinder;
    std::vector<std::string> order;
    std::unique_ptr<Scene> active;
    std::string pending;
    bool hasPending = false;
};
// Built on the first call, so a Register made while other static objects are being initialised
// finds it ready.
State& S() {
    static State s;
    return s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}
void SceneManager::SetFileLoader(std::function<bool(const std::string&, Scene&)> loader) {
    S().fileLoader = std::move(loader);
}
void SceneManager::SetFileFinder(std::function<bool(const std::string&)> finder) {
    S().fileFinder = std::move(finder);
}
void SceneManager::SetBuildOrder(std::vector<std::string> names) {
    S().order = std::move(names);
}
const std::vector<std::string>& SceneManager::BuildOrder() {
    return S().order;
}
bool SceneManager::Exists(const std::string& name) {
    return S().builders.count(name) > 0 ||
           std::find(S().order.begin(), S().order.end(), name) != S().order.end() ||
           (S().fileFinder && S().fileFinder(name));
}

// A second request before the load is applied replaces the first.
void SceneManager::LoadScene(const std::string& name) {
    S().pending = name;
    S().hasPending = true;
}

// With two names in the order, 1 loads the second and 2 throws, leaving an earlier request as it
// was.
void SceneManager::LoadScene(int buildIndex) {
    auto& order = S().order;
    if (buildIndex < 0 || size_t(buildIndex) >= order.size())
        throw std::out_of_range("Scene index " + std::to_string(buildIndex) + " is not in the build order");
    LoadScene(order[size_t(buildIndex)]);
}

Scene* SceneManager::ActiveScene() {
    return S().active.get();
}
bool SceneManager::HasPendingLoad() {
    return S().hasPending;
}

void SceneManager::ApplyPendingLoad() {
    auto& s = S();
    if (!s.hasPending) return;
    // The flag is cleared and the name copied before any scene code runs, so a LoadScene made
    // during teardown or building stays pending for the next call.
    s.hasPending = false;
    std::string name = s.pending;
    if (s.active) s.active->Clear();
    s.active.reset();

    auto idx = std::find(s.order.begin(), s.order.end(), name);
    // -1 marks a scene that is not in the build order.
    int buildIndex = idx == s.order.end() ? -1 : int(idx - s.order.begin());
    auto scene = std::make_unique<Scene>(name, buildIndex);
    // The scene is active while it builds, so components that look for it in Awake find it.
    s.active = std::move(scene);
    auto b = s.builders.find(name);
    try {
        if (b != s.builders.end()) {
            b->second(*s.active);
        } else if (!s.fileLoader || !s.fileLoader(name, *s.active)) {
            throw std::runtime_error("Scene '" + name + "' is neither registered nor found in assets/Scenes");
        }
    } catch (...) {
        // A half-built scene is not kept: after a failure no scene is active, as the old one is
        // already gone.
        s.active->Clear();
        s.active.reset();
        throw;
    }
    EngineLog::Write(LogLevel::Info, "Scene loaded: " + name);
}

void SceneManager::UnloadAll() {
    auto& s = S();
    s.hasPending = false;
    if (s.active) s.active->Clear();
    s.active.reset();
}

}  // namespace Engine
