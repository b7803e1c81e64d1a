/*
 * Builds a game manager on entry and installs it before showing the menu; leaving hides the menu
 * before uninstalling the manager.
 */
#include "game/States/GameMenuState.h"

#include "core/Context.h"
#include "game/Managers/GameManager.h"
#include "ui/Core/HudManager.h"
#include "ui/Hud/GameMenu/GameMenuHudMediator.h"

namespace Game::States {

// Defined here because destroying the unique_ptr needs the complete GameManager type, which the
// header only declares.
GameMenuState::GameMenuState() = default;
GameMenuState::~GameMenuState() = default;

void GameMenuState::Initialize() {
    gameManager = std::make_unique<Managers::GameManager>(*_config);
    _context->Install({gameManager.get()});
    _context->ApplyInstall();
    _hudManager->ShowAdditional<UI::Hud::GameMenuHudMediator>();
}

void GameMenuState::Dispose() {
    _hudManager->HideAdditional<UI::Hud::GameMenuHudMediator>();
    _context->Uninstall({gameManager.get()});
}

}  // namespace Game::States
