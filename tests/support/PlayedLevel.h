#pragma once
// The game scene on the headless backend, past its splash screen, over a fresh data folder whose saved
// model is at a chosen level; the fixture of the benchmarks that time real play.
#include <memory>
#include <optional>
#include <string>

#include "core/GameStartBehaviour.h"
#include "core/GameStateManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace BenchSupport {

constexpr float kFrame = 1.0f / 60;

struct PlayedLevel {
    // `nominalGoods`, when set, replaces the level's goods count from the table (level 1 is then played).
    explicit PlayedLevel(int level, std::optional<int> nominalGoods = std::nullopt);
    ~PlayedLevel();
    PlayedLevel(const PlayedLevel&) = delete;
    PlayedLevel& operator=(const PlayedLevel&) = delete;

    Game::Core::Context& Root() {
        auto* entry =
            Engine::SceneManager::ActiveScene()->FindObjectOfType<Game::Core::GameStartBehaviour>(true);
        return *entry->Context();
    }
    template <class T>
    T* Get() {
        return Root().Get<T>();
    }
    Game::Core::GameStateManager& States() { return *Get<Game::Core::GameStateManager>(); }
    Engine::HeadlessBackend& Backend() { return static_cast<Engine::HeadlessBackend&>(runtime->backend()); }

    std::string dir;
    std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace BenchSupport
