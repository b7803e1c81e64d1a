/*
 * Writes the device identifier when the screen is enabled and binds the widgets that the mediator
 * reaches through the getters. The identifier label may be absent, so it is checked before use.
 */
#include "ui/Hud/SplashScreen/SplashScreenHudView.h"

#include "engine/platform/Device.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Hud/SplashScreen/BuildInfoView.h"

namespace Game::UI::Hud {

void SplashScreenHudView::OnEnable() {
    if (_deviceIDText) _deviceIDText->SetText(Engine::Device::deviceUniqueIdentifier());
}

void SplashScreenHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("FillBarImage", _fillBarImage, true);
    b.Ref("DeviceIDText", _deviceIDText);
    b.Ref("BuildInfoView", _buildInfoView);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::SplashScreenHudView);

}  // namespace Game::UI::Hud
