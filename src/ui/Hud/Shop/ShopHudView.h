#pragma once
#include <vector>

#include "core/OneListener.h"
#include "engine/Fwd.h"
#include "engine/scene/FieldBinder.h"
#include "game/Managers/Fwd.h"
#include "ui/BaseHud.h"
#include "ui/Hud/Fwd.h"

namespace Game::UI::Hud {

// The shop: ad-rewarded product rows and a close button. Tells its mediator when the application comes
// back to the foreground, so countdowns can be read again from the stored dates.
class ShopHudView : public UI::BaseHud {
public:
    Core::OneListener<> ON_APPLICATION_FOCUS;

    Engine::Button* CloseBtn() const { return _closeBtn; }
    const std::vector<ShopProductView*>& ProductForAds() const { return _productForAds; }

    void OnEnable() override {}
    void OnDisable() override {}
    void OnApplicationFocus(bool focused) override;
    void Bind(Engine::FieldBinder& b);

private:
    Engine::Button* _closeBtn = nullptr;
    std::vector<ShopProductView*> _productForAds;
    Game::Managers::GameManager* _gameManager = nullptr;
};

}  // namespace Game::UI::Hud
