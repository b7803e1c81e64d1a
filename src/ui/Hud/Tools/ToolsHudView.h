#pragma once
#include <vector>

#include "engine/scene/FieldBinder.h"
#include "ui/BaseHud.h"

namespace Game::UI::Hud {

class ToolSlotView;

// The row of tool slots under the shelves.
class ToolsHudView : public Game::UI::Core::BaseHud {
public:
    const std::vector<ToolSlotView*>& ToolSlots() const { return _toolSlots; }

    void OnEnable() override {}
    void OnDisable() override {}
    void Bind(Engine::FieldBinder& b);

private:
    std::vector<ToolSlotView*> _toolSlots;
};

}  // namespace Game::UI::Hud
