// Minimal until its screen/module lands.
#pragma once
#include "engine/scene/FieldBinder.h"
#include "ui/Core/BaseHud.h"

namespace Game::UI::Hud {

class ToolsHudView : public Game::UI::Core::BaseHud {
public:
    void OnEnable() override {}
    void OnDisable() override {}

    void Bind(Engine::FieldBinder&) {}
};

}  // namespace Game::UI::Hud
