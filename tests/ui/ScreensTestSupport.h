#pragma once
// Helpers for tests that drive the game's screens through the real scene on the headless backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelManager.h"
#include "support/GameHarness.h"

namespace ScreensTesting {

using TestSupport::GameHarness;

// A game started at `level` and past its splash screen.
inline std::unique_ptr<GameHarness> StartAt(int level, GameHarness::Options options = {}) {
    auto game = std::make_unique<GameHarness>(options);
    game->SaveModelAtLevel(level);
    game->LoadScene("Gameplay");
    game->StepSeconds(2.5f, 0.1f);
    return game;
}

inline Engine::SceneObject& Object(GameHarness& game, const std::string& path) {
    Engine::SceneObject* o = game.scene().Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

inline bool Shown(GameHarness& game, const std::string& path) {
    return Object(game, path).activeInHierarchy();
}

inline std::string TextOf(GameHarness& game, const std::string& path) {
    return Object(game, path).GetComponent<Engine::Text>()->text();
}

// A finger tap on the centre of the object's rectangle, as a player gives it.
inline void Tap(GameHarness& game, const std::string& path) {
    auto* rect = Object(game, path).GetComponent<Engine::RectTransform>();
    const glm::vec2 point = rect->ScreenRect().center();
    game.Press(point);
    game.StepFrames(1);
    game.Release(point);
    game.StepFrames(1);
}

inline Game::Gameplay::LevelManager& Level(GameHarness& game) {
    return *game.Get<Game::Gameplay::LevelManager>();
}

inline double SecondsLeft(GameHarness& game) {
    return Level(game).Model.Time.TotalSeconds();
}

}  // namespace ScreensTesting
