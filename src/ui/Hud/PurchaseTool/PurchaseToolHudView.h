/*
 * Gives the mediator the three buttons of the tool offer and takes the tool model whose icon,
 * texts and price it shows. The model drives the contents, so enabling and disabling do nothing
 * here.
 */
#pragma once
#include "engine/Fwd.h"
#include "engine/scene/FieldBinder.h"
#include "gameplay/Modules/ToolModel.h"
#include "ui/BaseHudWithModel.h"

namespace Game::UI::Hud {

// Offers more of a tool for cash or for a rewarded video.
class PurchaseToolHudView : public UI::BaseHudWithModel<Modules::ToolModel> {
public:
    static constexpr const char* kLabelPattern = "get {0} {1}{2}";
    // {0} takes the cash icon and {1} the price: a price of 50 reads icon, space, 50.
    static constexpr const char* kPricePattern = "{0} {1}";

    Engine::Button* CloseButton() const { return _closeButton; }
    Engine::Button* CashBtn() const { return _cashBtn; }
    Engine::Button* AdsBtn() const { return _adsBtn; }

    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Modules::ToolModel* model) override;
    void Bind(Engine::FieldBinder& b);

private:
    Engine::Button* _closeButton = nullptr;
    Engine::Text* _labelText = nullptr;
    Engine::Text* _rewardAmountText = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Button* _cashBtn = nullptr;
    Engine::Text* _cashBtnText = nullptr;
    Engine::Button* _adsBtn = nullptr;
};

}  // namespace Game::UI::Hud
