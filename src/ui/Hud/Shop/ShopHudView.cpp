/*
 * Binds the shop's close button and product rows by field name, and passes a gained focus on
 * through ON_APPLICATION_FOCUS when something listens; losing focus does nothing.
 */
#include "ui/Hud/Shop/ShopHudView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "ui/Hud/Shop/ShopProductView.h"

namespace Game::UI::Hud {

void ShopHudView::OnApplicationFocus(bool focused) {
    if (focused && ON_APPLICATION_FOCUS.Count() > 0) ON_APPLICATION_FOCUS.Invoke();
}

void ShopHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("CloseBtn", _closeBtn, true);
    b.Refs("ProductForAds", _productForAds, true);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::ShopHudView);

}  // namespace Game::UI::Hud
