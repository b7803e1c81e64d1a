/*
 * Declares the link between the menu view and the injected game, state and HUD managers, with one
 * public click handler for each of the view's two buttons.
 */
#pragma once
#include "core/Inject.h"
#include "ui/Core/Mediator.h"
#include "ui/Hud/GameMenu/GameMenuHudView.h"

namespace Game::Core {
class GameStateManager;
}
namespace Game::Managers {
class GameManager;
}
namespace Game::UI::Core {
class HudManager;
}

namespace Game::UI::Hud {

// The menu screen: the level button starts play, the settings button opens the settings.
class GameMenuHudMediator : public Game::UI::Core::Mediator<GameMenuHudView> {
    SHELFMATCH_INJECTABLE(GameMenuHudMediator, Game::UI::Core::Mediator<GameMenuHudView>)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)
    SHELFMATCH_INJECT(private, Game::Core::GameStateManager, _gameStateManager)
    SHELFMATCH_INJECT(private, Game::UI::Core::HudManager, _hudManager)

public:
    void Show() override;
    void Hide() override;

    // Takes no arguments, to match the argument-free LEVEL_CLICKED event of the view.
    void OnLevelClicked();
    void OnSettingsClicked();
};

}  // namespace Game::UI::Hud
