#pragma once
#include "engine/scene/FieldBinder.h"
#include "ui/BaseHud.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game::UI::Hud {

class BuildInfoView;

// The loading screen: a progress bar, the device identifier and the build line.
class SplashScreenHudView : public Game::UI::Core::BaseHud {
public:
    Engine::Image* FillBarImage() const { return _fillBarImage; }
    Hud::BuildInfoView* BuildInfoView() const { return _buildInfoView; }

    void OnEnable() override;
    void OnDisable() override {}
    void Bind(Engine::FieldBinder& b);

private:
    Engine::Image* _fillBarImage = nullptr;
    Engine::Text* _deviceIDText = nullptr;
    Hud::BuildInfoView* _buildInfoView = nullptr;
};

}  // namespace Game::UI::Hud
