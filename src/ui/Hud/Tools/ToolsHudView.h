#pragma once
#include <vector>

#include "engine/scene/FieldBinder.h"
#include "ui/BaseHud.h"
#include "ui/Hud/Fwd.h"

namespace Game::UI::Hud {

// The row of tool slots under the shelves.
class ToolsHudView : public UI::BaseHud {
public:
    const std::vector<ToolSlotView*>& ToolSlots() const { return _toolSlots; }

    void OnEnable() override {}
    void OnDisable() override {}
    void Bind(Engine::FieldBinder& b);

private:
    std::vector<ToolSlotView*> _toolSlots;
};

}  // namespace Game::UI::Hud
