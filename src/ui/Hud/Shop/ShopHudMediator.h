#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/Fwd.h"
#include "core/Inject.h"
#include "engine/platform/DateTime.h"
#include "game/Config/Fwd.h"
#include "game/Managers/Fwd.h"
#include "gameplay/Fwd.h"
#include "services/Fwd.h"
#include "ui/Hud/Fwd.h"
#include "ui/Hud/Shop/ShopHudView.h"
#include "ui/Mediator.h"

namespace Game::UI::Hud {

// The shop of ad-rewarded products. A product used once cools down for the next duration of its
// scenario; the scenario starts over once its cycle (AllScenariosDurationHrs) has ended. Use counts and
// dates live in the preferences store under the product's ID followed by a suffix, so cooldowns run on
// while the game is closed. The level clock is held while the shop is open.
class ShopHudMediator : public UI::Mediator<ShopHudView> {
    SHELFMATCH_INJECTABLE(ShopHudMediator, UI::Mediator<ShopHudView>)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)
    SHELFMATCH_INJECT(private, Game::Config::GameConfig, _config)
    SHELFMATCH_INJECT(private, Game::Services::AdsManager, _adsManager)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(private, Game::Services::GameAnalyticManager, _gameAnalyticManager)

public:
    static constexpr const char* _allScenariosDatePrefix = "allScenariosDate";
    static constexpr const char* _scenarioDatePrefix = "scenarioDate";
    static constexpr const char* _scenarioIndexPrefix = "scenarioIndex";
    static constexpr const char* _priceAdsFormat = "{0} {1}";
    static constexpr const char* _priceTimerFormat = "{0} {1}";
    static constexpr const char* _adsWord = "FREE";
    static constexpr const char* kOwnedWord = "OWNED";  // the bought "no ads" row
    static constexpr const char* kOwnedKey = "owned";
    static constexpr const char* kAdsWordKey =
        "free";  // the available label's word, in the language resource
    // The available label in the current language.
    static std::string FreeLabel();

    void Show() override;
    void Hide() override;

    void OnProductForAdsClick(std::string productID);
    void OnRewardedWatched();
    void CloseBtnClick();
    void OnApplicationFocus();
    void OnTick();

    // Seconds until the product is usable again; 0 or less: usable now.
    float GetCurrentDelay(const std::string& productID) const;
    // Minutes of the cooldown that the product's current use count gives.
    float GetNewDuration(const ShopProductView& row) const;
    static int LoadScenarioIndex(const std::string& productID);
    static void SaveScenarioIndex(const std::string& productID, int index);
    static Engine::DateTime LoadDate(const std::string& productID, const std::string& prefix);
    static void SaveDate(const std::string& productID, const std::string& prefix,
                         const Engine::DateTime& date);

private:
    struct Delay {
        ShopProductView* row;
        float seconds;
        int shownSeconds;  // the whole seconds the label shows, so it is rebuilt only when they change
    };

    void SetProductsForAds();
    void TryToAddProduct(ShopProductView* row);
    void CheckInteractable(ShopProductView* row);
    bool IsOwned(const ShopProductView& row) const;
    void UpdateProductDelay(ShopProductView* row, float delay);
    void CheckIsNeedReset(ShopProductView* row);
    void OnProductPurchased(const std::string& productID);
    ShopProductView* FindProduct(const std::string& productID) const;
    Delay* FindDelay(ShopProductView* row);

    std::string _productID;
    std::string _priceAds;
    std::string _timerIcon;
    std::vector<std::pair<std::string, ShopProductView*>> _productMap;
    std::vector<Delay> _productDelayMap;
    std::vector<ShopProductView*> _snapshot;
};

}  // namespace Game::UI::Hud
