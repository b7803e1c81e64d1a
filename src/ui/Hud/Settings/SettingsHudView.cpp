/*
 * Loads an on and an off sprite for each of three switches and picks between them on every update.
 * Awake has to run before Update for an icon to change, and Bind supplies the images and controls.
 */
#include "ui/Hud/Settings/SettingsHudView.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "game/Domain/PrefsKeys.h"

namespace Game::UI::Hud {

// Without the image or either sprite nothing is set, so the icon keeps the look it has.
void SettingsHudView::SwitchIcon::Show(bool isOn) const {
    if (image && on && off) image->SetSprite(isOn ? on : off);
}

void SettingsHudView::Awake() {
    _vibrationIcon.on = Engine::Sprite::Load("UI/VibrationIcon");
    _vibrationIcon.off = Engine::Sprite::Load("UI/VibrationOffIcon");
    _soundIcon.on = Engine::Sprite::Load("UI/SoundOnIcon");
    _soundIcon.off = Engine::Sprite::Load("UI/SoundOffIcon");
    _musicIcon.on = Engine::Sprite::Load("UI/MusicOnIcon");
    _musicIcon.off = Engine::Sprite::Load("UI/MusicOffIcon");
}

void SettingsHudView::Update() {
    // Polling also catches a toggle that was set without a notification.
    if (_vibrationToggle) _vibrationIcon.Show(_vibrationToggle->isOn());
    if (_soundToggle) _soundIcon.Show(_soundToggle->isOn());
    // A missing key reads as 1, so music counts as on until a 0 is stored.
    _musicIcon.Show(Engine::Prefs::GetInt(Domain::PrefsKeys::kMusic, 1) != 0);
}

void SettingsHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("CloseBtn", _closeBtn, true);
    b.Ref("VibrationToggle", _vibrationToggle, true);
    b.Ref("SoundToggle", _soundToggle);
    b.Ref("ResetBtn", _resetBtn, true);
    b.Ref("VibrationIcon", _vibrationIcon.image);
    b.Ref("SoundIcon", _soundIcon.image);
    b.Ref("MusicIcon", _musicIcon.image);
    b.Ref("LanguageBtn", _languageBtn, true);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::SettingsHudView);

}  // namespace Game::UI::Hud
