#pragma once
#include "engine/scene/FieldBinder.h"
#include "ui/Core/BaseHud.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game::UI::Hud {

// The loading screen: a progress bar and the device identifier.
class SplashScreenHudView : public Game::UI::Core::BaseHud {
public:
    Engine::Image* FillBarImage() const { return _fillBarImage; }

    void OnEnable() override;
    void OnDisable() override {}
    void Bind(Engine::FieldBinder& b);

private:
    Engine::Image* _fillBarImage = nullptr;
    Engine::Text* _deviceIDText = nullptr;
};

}  // namespace Game::UI::Hud
