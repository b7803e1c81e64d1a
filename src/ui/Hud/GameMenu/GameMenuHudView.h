// Minimal until its screen/module lands.
#pragma once
#include "engine/scene/FieldBinder.h"
#include "game/Domain/GameModel.h"
#include "ui/Core/BaseHudWithModel.h"

namespace Game::UI::Hud {

class GameMenuHudView : public Game::UI::Core::BaseHudWithModel<Game::Domain::GameModel> {
public:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Game::Domain::GameModel*) override {}

    void Bind(Engine::FieldBinder&) {}
};

}  // namespace Game::UI::Hud
