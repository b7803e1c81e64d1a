#include "ui/Hud/Settings/SettingsHudView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace Game::UI::Hud {

void SettingsHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("CloseBtn", _closeBtn, true);
    b.Ref("VibrationToggle", _vibrationToggle, true);
    b.Ref("ResetBtn", _resetBtn, true);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::SettingsHudView);

}  // namespace Game::UI::Hud
