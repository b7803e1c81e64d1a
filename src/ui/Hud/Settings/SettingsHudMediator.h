#pragma once
#include "core/Inject.h"
#include "game/Managers/Fwd.h"
#include "gameplay/Fwd.h"
#include "ui/Hud/Settings/SettingsHudView.h"
#include "ui/Mediator.h"

namespace Game::UI::Hud {

// Holds the level clock while open. The toggle stores the vibration setting (switching it on buzzes
// once); the development reset erases every saved key and starts the application over.
class SettingsHudMediator : public UI::Mediator<SettingsHudView> {
    SHELFMATCH_INJECTABLE(SettingsHudMediator, UI::Mediator<SettingsHudView>)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)

public:
    void Show() override;
    void Hide() override;

    void CloseBtnClick();
    void ResetBtnClick();
    // Chinese <-> English; every text on screen follows at once. The choice lasts until the next start,
    // which sets the language from the store channel again.
    void LanguageBtnClick();
    void OnVibrationToggleClick(bool value);
    // Stores the sound-effects switch; the music plays on either way.
    void OnSoundToggleClick(bool value);

private:
    void VibrationToggleVisibility();
};

}  // namespace Game::UI::Hud
