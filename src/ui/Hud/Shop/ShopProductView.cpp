/*
 * Drives one shop row from its product config. Bind supplies the config and widgets, Awake records
 * how the row looks when usable, and Initialize fills in the texts. SetInteractable then switches
 * between the recorded look and the inactive one, and ShowOwned builds on it. A click goes out
 * through ON_CLICK with the product's ID, only while the row is enabled.
 */
#include "ui/Hud/Shop/ShopProductView.h"

#include "engine/scene/SceneObject.h"
#include "publisher/LocalizationManager.h"
#include "publisher/LocalizationText.h"
#include "ui/Hud/Shop/ShopHudMediator.h"

#include "core/Utilities/ColorUtil.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"
#include "ui/Hud/TextFormat.h"

namespace Game::UI::Hud {

// Must run before the first SetInteractable: the colours and sprite read here are what a usable
// row returns to. Reading them after the row was greyed would make the grey look permanent.
void ShopProductView::Awake() {
    if (_imageRim) _imageRimActiveColor = _imageRim->color();
    if (_imageBG) _imageBGActiveColor = _imageBG->color();
    if (auto* image = _button->gameObject().GetComponent<Engine::Image>())
        _buttonActiveSprite = image->sprite();
    // A sprite bound from "InactiveButtonSprite" wins; the shared grey one is loaded only when
    // none was set.
    if (!_buttonInactiveSprite) _buttonInactiveSprite = Engine::Sprite::Load("UI/ButtonGrey");
}

void ShopProductView::OnEnable() {
    _button->onClick.AddListener(this, &ShopProductView::OnButtonClick);
}

void ShopProductView::OnDisable() {
    _button->onClick.RemoveListener(this, &ShopProductView::OnButtonClick);
}

// Needs a config, from Bind or SetConfig. `price` is shown only if the price label has no
// LocalizationText; otherwise FreeLabel supplies the text.
void ShopProductView::Initialize(const std::string& price) {
    // The title is a key of the language resource; the price label is the shop's (its own source).
    Publishing::LocalizationText::Show(
        _titleText, [key = _config->Title] { return Publishing::LocalizationManager::Tr(key); });
    if (auto* localized = _priceText->gameObject().GetComponent<Publishing::LocalizationText>())
        localized->SetSource(&ShopHudMediator::FreeLabel);
    else
        _priceText->SetText(price);
    // Other reward kinds leave the amount label as it was authored.
    if (_config->Reward == Config::ShopProductReward::Cash) {
        int amount = 0;
        // The amount exists only in the scenario config, while the row holds the base type, so it
        // is cast back. Any other config type shows 0. An amount of 50 gives the cash icon, a
        // space and 50, in green.
        if (auto* scenario = dynamic_cast<const Config::ShopProductWithScenarioConfig*>(_config.get()))
            amount = scenario->Amount;
        _amountText->SetText(Core::ColorUtil::ColorString(
            Format(_cashPattern, GameConstants::CashIcon, amount), Engine::Color{0, 1, 0, 1}));
    }
}

void ShopProductView::SetInteractable(bool isInteractable) {
    _button->SetInteractable(isInteractable);
    if (_imageRim) _imageRim->SetColor(isInteractable ? _imageRimActiveColor : _inactiveColorRim);
    if (_imageBG) _imageBG->SetColor(isInteractable ? _imageBGActiveColor : _inactiveColor);
    if (_imageFade) _imageFade->SetActive(isInteractable);
    // The sprite is swapped only when both versions exist, so a row lacking one keeps its current
    // sprite instead of going blank.
    if (auto* image = _button->gameObject().GetComponent<Engine::Image>())
        if (_buttonActiveSprite && _buttonInactiveSprite)
            image->SetSprite(isInteractable ? _buttonActiveSprite : _buttonInactiveSprite);
}

void ShopProductView::ShowOwned(const std::string& key) {
    SetInteractable(false);
    // The lambda owns a copy of the key, so the text can be built again after the caller's string
    // is gone.
    Publishing::LocalizationText::Show(_priceText,
                                       [key] { return Publishing::LocalizationManager::Tr(key); });
}

void ShopProductView::OnButtonClick() {
    if (ON_CLICK.Count() > 0) ON_CLICK.Invoke(_config->ID);
}

void ShopProductView::Bind(Engine::FieldBinder& b) {
    // The asset is read as the scenario type, then stored through the base pointer; this is what
    // lets Initialize find the amount again by its cast.
    std::shared_ptr<Config::ShopProductWithScenarioConfig> config;
    b.Asset("Config", config, true);
    _config = std::move(config);
    b.Ref("Button", _button, true);
    b.Ref("TitleText", _titleText, true);
    b.Ref("AmountText", _amountText, true);
    b.Ref("PriceText", _priceText, true);
    b.Ref("ImageRim", _imageRim);
    b.Ref("ImageBG", _imageBG);
    b.ObjectRef("ImageFade", _imageFade);
    b.Optional("InactiveColor", _inactiveColor);
    b.Optional("InactiveColorRim", _inactiveColorRim);
    b.Asset("InactiveButtonSprite", _buttonInactiveSprite);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::ShopProductView);

}  // namespace Game::UI::Hud
