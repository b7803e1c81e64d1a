#pragma once
#include "core/Inject.h"
#include "game/Managers/Fwd.h"
#include "gameplay/Fwd.h"
#include "ui/Hud/Tools/ToolsHudView.h"
#include "ui/Mediator.h"

namespace Game::UI::Hud {

// Binds every tool slot to its level's tool model; on the tutorial level the slots stay hidden.
class ToolsHudMediator : public UI::Mediator<ToolsHudView> {
    SHELFMATCH_INJECTABLE(ToolsHudMediator, UI::Mediator<ToolsHudView>)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)

public:
    void Show() override;
    void Hide() override;
};

}  // namespace Game::UI::Hud
