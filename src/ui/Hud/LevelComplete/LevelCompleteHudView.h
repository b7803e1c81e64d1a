// Minimal until its screen/module lands.
#pragma once
#include "engine/scene/FieldBinder.h"
#include "gameplay/LevelModel.h"
#include "ui/Core/BaseHudWithModel.h"

namespace Game::UI::Hud {

class LevelCompleteHudView : public Game::UI::Core::BaseHudWithModel<Game::Domain::LevelModel> {
public:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Game::Domain::LevelModel*) override {}

    void Bind(Engine::FieldBinder&) {}
};

}  // namespace Game::UI::Hud
