/*
 * Gives each slot the tool model of its type on Show and takes it away on Hide.
 */
#include "ui/Hud/Tools/ToolsHudMediator.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "game/Managers/GameManager.h"
#include "gameplay/LevelManager.h"
#include "ui/Hud/Tools/ToolSlotView.h"

namespace Game::UI::Hud {

void ToolsHudMediator::Show() {
    const bool visible = !_gameManager->IsTutorial();
    for (ToolSlotView* slot : _view->ToolSlots()) {
        // Hidden tutorial slots still get a model below, so a missing one is reported there too.
        slot->SetIsActive(visible);
        auto it = _levelManager->ToolsMap.find(slot->Type());
        // A missing entry and a null model both stop Show with the slot's name and type; slots
        // handled earlier stay bound.
        if (it == _levelManager->ToolsMap.end() || !it->second)
            throw std::runtime_error("tool slot " + slot->gameObject().name() + ": no tool model of type " +
                                     Config::ToString(slot->Type()));
        slot->SetModel(it->second);
    }
}

void ToolsHudMediator::Hide() {
    for (ToolSlotView* slot : _view->ToolSlots()) slot->SetModel(nullptr);
}

}  // namespace Game::UI::Hud
