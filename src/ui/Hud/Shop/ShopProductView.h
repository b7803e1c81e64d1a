#pragma once
#include <memory>
#include <string>

#include "core/OneListener.h"
#include "engine/Fwd.h"
#include "engine/render/Color.h"
#include "engine/scene/FieldBinder.h"
#include "game/Config/ShopProductConfig.h"
#include "ui/BaseHud.h"

namespace Game::UI::Hud {

// One product row of the shop: title, reward amount, and the button whose label is the price or the
// cooldown's countdown. Usable rows wear their authored colours; cooling-down rows the inactive ones.
class ShopProductView : public UI::BaseHud {
public:
    static constexpr const char* _cashPattern = "{0} {1}";

    // Raised with the product's ID when the row's button is clicked.
    Core::OneListener<std::string> ON_CLICK;

    const Config::ShopProductConfig& Config() const { return *_config; }
    Engine::Text* PriceText() const { return _priceText; }
    Engine::Button* Button() const { return _button; }
    void SetConfig(std::shared_ptr<Config::ShopProductConfig> config) { _config = std::move(config); }

    void Initialize(const std::string& price);
    // Usable rows show their authored button; others a grey one, so a disabled button looks disabled.
    void SetInteractable(bool isInteractable);
    // A product that cannot be bought again: disabled, with the text of `key` in place of a price, in the
    // current language.
    void ShowOwned(const std::string& key);
    void OnButtonClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Bind(Engine::FieldBinder& b);

private:
    std::shared_ptr<Config::ShopProductConfig> _config;
    Engine::Button* _button = nullptr;
    Engine::Text* _titleText = nullptr;
    Engine::Text* _amountText = nullptr;
    Engine::Text* _priceText = nullptr;
    Engine::Image* _imageRim = nullptr;
    Engine::Image* _imageBG = nullptr;
    Engine::SceneObject* _imageFade = nullptr;
    Engine::Color _inactiveColor{0.72f, 0.74f, 0.78f, 1.0f};
    Engine::Color _inactiveColorRim{0.55f, 0.57f, 0.6f, 1.0f};
    Engine::Color _imageRimActiveColor = Engine::Color::White();
    Engine::Color _imageBGActiveColor = Engine::Color::White();
    std::shared_ptr<Engine::Sprite> _buttonActiveSprite;
    std::shared_ptr<Engine::Sprite>
        _buttonInactiveSprite;  // authored "InactiveButtonSprite", grey by default
};

}  // namespace Game::UI::Hud
