/*
 * Turns a tool model into the offer on screen: icon, label, reward amount and price. Bind has to
 * fill the pointers before a model is set; the three texts are tested before use, while the icon
 * is used directly.
 */
#include "ui/Hud/PurchaseTool/PurchaseToolHudView.h"

#include "publisher/LocalizationManager.h"
#include "publisher/LocalizationText.h"

#include <cctype>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"
#include "ui/Hud/TextFormat.h"

namespace Game::UI::Hud {

// The mediator's Hide sets a null model; this method then changes nothing.
void PurchaseToolHudView::OnModelChanged(Modules::ToolModel* model) {
    if (!model) return;
    _icon->SetSprite(model->Icon);
    // The offer's texts: "GET 1 HINT", "+1" and the cash price.
    if (_labelText)
        Publishing::LocalizationText::Show(_labelText, [amount = model->RewardAmount] {
            // Only the amount is captured, so the text function does not depend on the model's
            // lifetime. An amount of 1 picks the singular key, 3 the plural one.
            return Publishing::LocalizationManager::Format(amount == 1 ? "get_hint_one" : "get_hint_many",
                                                           {std::to_string(amount)});
        });
    if (_rewardAmountText) _rewardAmountText->SetText("+" + std::to_string(model->RewardAmount));
    if (_cashBtnText) _cashBtnText->SetText(Format(kPricePattern, GameConstants::CashIcon, model->Price));
}

void PurchaseToolHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("CloseButton", _closeButton, true);
    b.Ref("LabelText", _labelText);
    b.Ref("RewardAmountText", _rewardAmountText);
    b.Ref("Icon", _icon, true);
    b.Ref("CashBtn", _cashBtn, true);
    b.Ref("CashBtnText", _cashBtnText);
    b.Ref("AdsBtn", _adsBtn, true);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::PurchaseToolHudView);

}  // namespace Game::UI::Hud
