// Minimal until its screen/module lands.
#pragma once
#include "engine/scene/FieldBinder.h"
#include "gameplay/Modules/ToolModel.h"
#include "ui/Core/BaseHudWithModel.h"

namespace Game::UI::Hud {

class PurchaseToolHudView : public Game::UI::Core::BaseHudWithModel<Game::Domain::ToolModel> {
public:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Game::Domain::ToolModel*) override {}

    void Bind(Engine::FieldBinder&) {}
};

}  // namespace Game::UI::Hud
