/*
 * Connects the settings switches to what they control and pauses the level while the screen is
 * open. Show copies the stored values into the toggles before it adds their listeners, and each
 * toggle handler writes the new value and then sets its toggle from the stored one. Hide removes
 * what Show added and unpauses last.
 */
#include "ui/Hud/Settings/SettingsHudMediator.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/GameConstants.h"
#include "game/Managers/GameManager.h"
#include "gameplay/Feedback/SoundEffects.h"
#include "gameplay/LevelManager.h"
#include "publisher/LocalizationManager.h"

namespace Game::UI::Hud {

void SettingsHudMediator::Show() {
    _levelManager->Pause();
    // The reset button erases the saved data, so it is active only in debug builds.
    _view->ResetBtn()->gameObject().SetActive(GameConstants::IsDebugBuild());
    VibrationToggleVisibility();
    _view->CloseBtn()->onClick.AddListener(this, &SettingsHudMediator::CloseBtnClick);
    _view->ResetBtn()->onClick.AddListener(this, &SettingsHudMediator::ResetBtnClick);
    _view->LanguageBtn()->onClick.AddListener(this, &SettingsHudMediator::LanguageBtnClick);
    _view->VibrationToggle()->onValueChanged.AddListener(this, &SettingsHudMediator::OnVibrationToggleClick);
    // The sound toggle may be missing from the scene; Hide makes the same test.
    if (auto* sound = _view->SoundToggle()) {
        sound->SetIsOnWithoutNotify(Feedback::SoundEffects::IsEnabled());
        sound->onValueChanged.AddListener(this, &SettingsHudMediator::OnSoundToggleClick);
    }
}

void SettingsHudMediator::Hide() {
    _view->CloseBtn()->onClick.RemoveListener(this, &SettingsHudMediator::CloseBtnClick);
    _view->ResetBtn()->onClick.RemoveListener(this, &SettingsHudMediator::ResetBtnClick);
    _view->LanguageBtn()->onClick.RemoveListener(this, &SettingsHudMediator::LanguageBtnClick);
    _view->VibrationToggle()->onValueChanged.RemoveListener(this,
                                                            &SettingsHudMediator::OnVibrationToggleClick);
    if (auto* sound = _view->SoundToggle())
        sound->onValueChanged.RemoveListener(this, &SettingsHudMediator::OnSoundToggleClick);
    _levelManager->Unpause();
}

void SettingsHudMediator::CloseBtnClick() {
    InternalHide();
}

// The saved data goes first, so that the scene loaded next starts without it.
void SettingsHudMediator::ResetBtnClick() {
    Domain::GameModel::Remove();
    Engine::SceneManager::LoadScene(0);
}

void SettingsHudMediator::LanguageBtnClick() {
    Publishing::LocalizationManager::GetInstance().switchLang();
}

void SettingsHudMediator::OnVibrationToggleClick(bool value) {
    _gameManager->Model->IsVibration = value;
    _gameManager->Model->Save();
    if (value) _gameManager->FireVibrate();
    VibrationToggleVisibility();
}

void SettingsHudMediator::OnSoundToggleClick(bool value) {
    Feedback::SoundEffects::SetEnabled(value);
    // Reads the switch back, so the toggle shows what SoundEffects holds, whatever was asked for.
    _view->SoundToggle()->SetIsOnWithoutNotify(Feedback::SoundEffects::IsEnabled());
}

// Despite its name this sets the toggle's position, not whether it is seen. The game model has to
// exist by the time Show calls this.
void SettingsHudMediator::VibrationToggleVisibility() {
    _view->VibrationToggle()->SetIsOnWithoutNotify(_gameManager->Model->IsVibration);
}

}  // namespace Game::UI::Hud
