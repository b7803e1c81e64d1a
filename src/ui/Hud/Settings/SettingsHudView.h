#pragma once
#include <memory>

#include "engine/Fwd.h"
#include "engine/scene/FieldBinder.h"
#include "ui/BaseHud.h"

namespace Game::UI::Hud {

// The vibration and sound-effects switches (the music switch sits beside them, kept by the publisher's
// music manager), the language switch and, in development builds, the erase-everything button. Each
// switch row's icon turns grey while its switch is off.
class SettingsHudView : public UI::BaseHud {
public:
    Engine::Button* CloseBtn() const { return _closeBtn; }
    Engine::Toggle* VibrationToggle() const { return _vibrationToggle; }
    Engine::Toggle* SoundToggle() const { return _soundToggle; }
    Engine::Button* ResetBtn() const { return _resetBtn; }
    Engine::Button* LanguageBtn() const { return _languageBtn; }

    void OnEnable() override {}
    void OnDisable() override {}
    void Awake() override;
    // The icons follow the switches; music is read from its stored switch, which another row changes.
    void Update() override;
    void Bind(Engine::FieldBinder& b);

private:
    struct SwitchIcon {
        Engine::Image* image = nullptr;
        std::shared_ptr<Engine::Sprite> on, off;
        void Show(bool isOn) const;
    };

    Engine::Button* _closeBtn = nullptr;
    Engine::Toggle* _vibrationToggle = nullptr;
    Engine::Toggle* _soundToggle = nullptr;
    Engine::Button* _resetBtn = nullptr;
    SwitchIcon _vibrationIcon, _soundIcon, _musicIcon;
    Engine::Button* _languageBtn = nullptr;
};

}  // namespace Game::UI::Hud
