#pragma once
#include "core/Fwd.h"
#include "core/Inject.h"
#include "gameplay/Fwd.h"
#include "ui/Hud/Pause/PauseHudView.h"
#include "ui/Mediator.h"

namespace Game::UI::Hud {

// Holds the level clock while open; each of its buttons just closes it. No flow of the game opens it.
class PauseHudMediator : public UI::Mediator<PauseHudView> {
    SHELFMATCH_INJECTABLE(PauseHudMediator, UI::Mediator<PauseHudView>)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, Game::Core::GameStateManager, _gameStateManager)

public:
    void Show() override;
    void Hide() override;

    void CloseBtnClick() { InternalHide(); }
    void OnQuitBtnClick() { InternalHide(); }
    void OnContinueBtnClick() { InternalHide(); }
};

}  // namespace Game::UI::Hud
