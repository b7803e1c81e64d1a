#pragma once
#include "core/Inject.h"
#include "ui/Hud/Tools/ToolsHudView.h"
#include "ui/Mediator.h"

namespace Game::Managers {
class GameManager;
class LevelManager;
}  // namespace Game::Managers

namespace Game::UI::Hud {

// Binds every tool slot to its level's tool model; on the tutorial level the slots stay hidden.
class ToolsHudMediator : public Game::UI::Core::Mediator<ToolsHudView> {
    SHELFMATCH_INJECTABLE(ToolsHudMediator, Game::UI::Core::Mediator<ToolsHudView>)
    SHELFMATCH_INJECT(private, Game::Managers::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)

public:
    void Show() override;
    void Hide() override;
};

}  // namespace Game::UI::Hud
