/*
 * Writes the build line whenever the component is enabled, and skips it if the label is absent.
 * Version 1.2 in a non-development build reads "v1.2 (release)".
 */
#include "ui/Hud/SplashScreen/BuildInfoView.h"

#include "engine/platform/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/Hud/TextFormat.h"

namespace Game::UI::Hud {

void BuildInfoView::OnEnable() {
    if (_buildInfoText)
        _buildInfoText->SetText(
            Format(_infoFormat, Engine::Application::version(),
                   Engine::Application::isDevelopmentBuild() ? "development" : "release"));
}

void BuildInfoView::Bind(Engine::FieldBinder& b) {
    b.Ref("BuildInfoText", _buildInfoText, true);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::BuildInfoView);

}  // namespace Game::UI::Hud
