#pragma once
#include "engine/scene/FieldBinder.h"
#include "ui/Core/BaseHud.h"

namespace Engine {
class Button;
class Toggle;
}  // namespace Engine

namespace Game::UI::Hud {

// The vibration switch and, in development builds, the erase-everything button.
class SettingsHudView : public Game::UI::Core::BaseHud {
public:
    Engine::Button* CloseBtn() const { return _closeBtn; }
    Engine::Toggle* VibrationToggle() const { return _vibrationToggle; }
    Engine::Button* ResetBtn() const { return _resetBtn; }

    void OnEnable() override {}
    void OnDisable() override {}
    void Bind(Engine::FieldBinder& b);

private:
    Engine::Button* _closeBtn = nullptr;
    Engine::Toggle* _vibrationToggle = nullptr;
    Engine::Button* _resetBtn = nullptr;
};

}  // namespace Game::UI::Hud
