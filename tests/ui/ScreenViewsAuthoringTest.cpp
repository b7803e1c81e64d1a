// A screen view authored without a widget it cannot work without is refused when its scene is checked,
// naming the field, rather than failing on the first tap.
#include <gtest/gtest.h>

#include "support/AuthoringCheck.h"

TEST(ScreenViewsAuthoring, EveryViewNamesTheWidgetsItNeeds) {
    using Fields = std::vector<std::string>;
    const std::pair<const char*, Fields> cases[] = {
        {"LevelCompleteHudView",
         {"AdsBtn", "Camera", "NextBtn", "RawImage", "RewardStatusText", "SpawnPlace"}},
        {"PurchaseToolHudView", {"AdsBtn", "CashBtn", "CloseButton", "Icon"}},
        {"TimeIsUpHudView", {"AdsBtn", "RestartBtn", "RewardText"}},
        {"SettingsHudView", {"CloseBtn", "LanguageBtn", "ResetBtn", "VibrationToggle"}},
        {"GameMenuHudView", {"BtnLevel", "BtnSettings"}},
        {"GamePlayHudView",
         {"CompleteLvlButton", "SettingsButton", "ShopButton", "TxtCash", "TxtLevel", "TxtStar", "TxtTime"}},
        {"ToolSlotView", {"Button", "Icon", "TextAmount"}},
        {"ToolsHudView", {"ToolSlots"}},
        {"GameTutorialHudView", {"tutorialHand"}},
        {"BuildInfoView", {"BuildInfoText"}},
        {"SplashScreenHudView", {"FillBarImage"}},
        {"ShopHudView", {"CloseBtn", "ProductForAds"}},
        {"PauseHudView", {"CloseBtn", "ContinueBtn", "QuitBtn"}},
        {"TutorialHandView", {}},
        {"ButtonPressFeedback", {}},
        {"ButtonAnimation", {}},
    };
    for (const auto& [type, fields] : cases) EXPECT_EQ(TestSupport::MissingFields(type), fields) << type;
    // A product row needs its product, and with it the three labels and the button.
    EXPECT_EQ(TestSupport::MissingFields("ShopProductView"), Fields{"Config"});
    EXPECT_EQ(TestSupport::MissingFields("ShopProductView", {{"Config", "Configs/Shop/CoinsSmall"}}),
              (Fields{"AmountText", "Button", "PriceText", "TitleText"}));
}
