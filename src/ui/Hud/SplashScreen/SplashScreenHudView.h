#pragma once
#include "engine/Fwd.h"
#include "engine/scene/FieldBinder.h"
#include "ui/BaseHud.h"
#include "ui/Hud/Fwd.h"

namespace Game::UI::Hud {

// The loading screen: a progress bar, the device identifier and the build line.
class SplashScreenHudView : public UI::BaseHud {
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
