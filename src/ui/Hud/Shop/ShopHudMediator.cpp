/*
 * Runs the shop's rows from click to reward to cooldown. A click stores the product's ID and asks
 * for an ad; the ad's report pays the reward, advances the use count, saves the end of the
 * cooldown and locks the row. While the shop is open, each tick takes the frame time off the
 * running cooldowns, and a focus event recomputes them from the saved dates. _productDelayMap
 * holds the rows being counted down, and UpdateProductDelay takes a row out when its time is up.
 */
#include "ui/Hud/Shop/ShopHudMediator.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Timer.h"
#include "core/Utilities/MathUtil.h"
#include "core/Utilities/TimeSpan.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Config/GameConfig.h"
#include "game/Config/ShopProductConfig.h"
#include "game/Domain/TickDate.h"
#include "game/Domain/Wallet.h"
#include "game/GameConstants.h"
#include "game/Managers/GameManager.h"
#include "gameplay/LevelManager.h"
#include "publisher/LocalizationManager.h"
#include "publisher/LocalizationText.h"
#include "services/Ads/AdsManager.h"
#include "ui/Hud/LocalizedTexts.h"
#include "ui/Hud/Shop/ShopProductView.h"
#include "ui/Hud/TextFormat.h"

namespace Game::UI::Hud {

using Core::TimeSpan;

namespace {
// Negative once the date has passed, which callers take as ready.
float SecondsUntil(const Engine::DateTime& date) {
    return float(TimeSpan::Between(Engine::DateTime::Now(), date).TotalSeconds());
}
// The whole seconds TimeToHMS shows for a delay (it rounds to the millisecond first).
int ShownSeconds(float delay) {
    // 59.9996 rounds to 60000 ms and shows 60; 59.4 is cut to 59.
    return int(std::llround(double(delay) * 1000.0) / 1000);
}
}  // namespace

void ShopHudMediator::Show() {
    _levelManager->Pause();
    // The label has to exist before SetProductsForAds passes it to every row.
    _priceAds = FreeLabel();
    _timerIcon = GameConstants::TimerIcon;
    _productDelayMap.reserve(_view->ProductForAds().size());
    _snapshot.reserve(_view->ProductForAds().size());
    SetProductsForAds();
    for (ShopProductView* row : _view->ProductForAds())
        row->ON_CLICK.Add(Core::Callback(this, &ShopHudMediator::OnProductForAdsClick));
    _adsManager->ON_REWARDED_WATCHED.Add(Core::Callback(this, &ShopHudMediator::OnRewardedWatched));
    _view->CloseBtn()->onClick.AddListener(this, &ShopHudMediator::CloseBtnClick);
    _view->ON_APPLICATION_FOCUS.Add(Core::Callback(this, &ShopHudMediator::OnApplicationFocus));
    _timer->TICK.Add(Core::Callback(this, &ShopHudMediator::OnTick));
}

void ShopHudMediator::Hide() {
    for (ShopProductView* row : _view->ProductForAds())
        row->ON_CLICK.Remove(Core::Callback(this, &ShopHudMediator::OnProductForAdsClick));
    _adsManager->ON_REWARDED_WATCHED.Remove(Core::Callback(this, &ShopHudMediator::OnRewardedWatched));
    _view->CloseBtn()->onClick.RemoveListener(this, &ShopHudMediator::CloseBtnClick);
    _view->ON_APPLICATION_FOCUS.Remove(Core::Callback(this, &ShopHudMediator::OnApplicationFocus));
    _timer->TICK.Remove(Core::Callback(this, &ShopHudMediator::OnTick));
    _levelManager->Unpause();
}

void ShopHudMediator::CloseBtnClick() {
    InternalHide();
}

void ShopHudMediator::SetProductsForAds() {
    for (ShopProductView* row : _view->ProductForAds()) {
        row->Initialize(_priceAds);
        TryToAddProduct(row);
        CheckInteractable(row);
    }
}

void ShopHudMediator::TryToAddProduct(ShopProductView* row) {
    for (auto& entry : _productMap)
        if (entry.second == row) return;
    _productMap.emplace_back(row->Config().ID, row);
}

ShopProductView* ShopHudMediator::FindProduct(const std::string& productID) const {
    // If two rows share an ID, the first one added is found.
    for (auto& entry : _productMap)
        if (entry.first == productID) return entry.second;
    return nullptr;
}

// The pointer may go stale once _productDelayMap grows or loses an entry, so find it again after
// either.
ShopHudMediator::Delay* ShopHudMediator::FindDelay(ShopProductView* row) {
    for (auto& d : _productDelayMap)
        if (d.row == row) return &d;
    return nullptr;
}

float ShopHudMediator::GetCurrentDelay(const std::string& productID) const {
    return SecondsUntil(LoadDate(productID, _scenarioDatePrefix));
}

// "No ads" is for good once bought: its row says so instead of counting down to a second purchase.
bool ShopHudMediator::IsOwned(const ShopProductView& row) const {
    return row.Config().Reward == Config::ShopProductReward::NoAds && _gameManager->Model &&
           _gameManager->Model->IsNoAds;
}

// Ownership is tested first, since a bought row has no cooldown to show; any other row is locked
// while its saved date lies ahead.
void ShopHudMediator::CheckInteractable(ShopProductView* row) {
    if (IsOwned(*row)) {
        std::erase_if(_productDelayMap, [row](const Delay& e) { return e.row == row; });
        row->ShowOwned(kOwnedKey);
        return;
    }
    const float delay = GetCurrentDelay(row->Config().ID);
    // A new entry starts with -1 shown seconds, which no running delay yields, so its first update
    // writes the label.
    if (delay > 0) {
        if (Delay* d = FindDelay(row))
            d->seconds = delay;
        else
            _productDelayMap.push_back({row, delay, -1});
    }
    row->SetInteractable(delay <= 0);
}

void ShopHudMediator::OnTick() {
    // UpdateProductDelay can erase from _productDelayMap, so the loop walks a copy of the rows and
    // looks each delay up again.
    _snapshot.clear();
    for (auto& d : _productDelayMap) _snapshot.push_back(d.row);
    const float frame = Engine::Time::deltaTime();
    for (ShopProductView* row : _snapshot)
        if (Delay* d = FindDelay(row)) UpdateProductDelay(row, d->seconds - frame);
}

// Uses the saved end dates rather than frame time, so time spent away from the game counts as
// well.
void ShopHudMediator::OnApplicationFocus() {
    _snapshot.clear();
    for (auto& d : _productDelayMap) _snapshot.push_back(d.row);
    for (ShopProductView* row : _snapshot) UpdateProductDelay(row, GetCurrentDelay(row->Config().ID));
}

// At 0 or less the row leaves the list and can be clicked again; above that the label follows the
// whole seconds. Going from 12.4 to 12.1 rewrites nothing, and at 11.9 the label drops to 11.
void ShopHudMediator::UpdateProductDelay(ShopProductView* row, float delay) {
    Delay* d = FindDelay(row);
    if (!d) {
        _productDelayMap.push_back({row, delay, -1});
        d = &_productDelayMap.back();
    }
    d->seconds = delay;
    if (delay <= 0) {
        std::erase_if(_productDelayMap, [row](const Delay& e) { return e.row == row; });
        Publishing::LocalizationText::Show(row->PriceText(), &FreeLabel);
        row->SetInteractable(true);
        return;
    }
    const int shown = ShownSeconds(delay);
    if (shown == d->shownSeconds) return;
    d->shownSeconds = shown;
    // Captures just the number, so the text function needs no live mediator.
    Publishing::LocalizationText::Show(row->PriceText(), [shown] {
        return Format(_priceTimerFormat, GameConstants::TimerIcon, LocalizedDuration(float(shown)));
    });
}

std::string ShopHudMediator::FreeLabel() {
    return Format(_priceAdsFormat, GameConstants::AdsIcon, Publishing::LocalizationManager::Tr(kAdsWordKey));
}

// The reward event carries no product, so the ID is kept here, before the ad is requested.
void ShopHudMediator::OnProductForAdsClick(std::string productID) {
    _productID = std::move(productID);
    _adsManager->ShowRewarded();
}

// The order matters: CheckIsNeedReset may set the use count to 0, so it runs before the count is
// raised, and GetNewDuration reads the raised count. The cooldown's end is saved before
// CheckInteractable, which reads it to lock the row.
void ShopHudMediator::OnRewardedWatched() {
    if (_productID.empty()) return;
    ShopProductView* row = FindProduct(_productID);
    if (!row) return;
    OnProductPurchased(_productID);
    const std::string id = row->Config().ID;
    CheckIsNeedReset(row);
    SaveScenarioIndex(id, LoadScenarioIndex(id) + 1);
    const float minutes = GetNewDuration(*row);
    SaveDate(id, _scenarioDatePrefix, Engine::DateTime::Now().AddSeconds(double(minutes) * 60.0));
    CheckInteractable(row);
    // One ad pays one product: a later report without a new click rewards nothing.
    _productID.clear();
}

// The ID has to be one that FindProduct knows; the caller has tested this.
void ShopHudMediator::OnProductPurchased(const std::string& productID) {
    ShopProductView* row = FindProduct(productID);
    const auto& config = row->Config();
    switch (config.Reward) {
        case Config::ShopProductReward::Cash: {
            // A config without a scenario credits 0, and a negative Amount is raised to 0.
            int amount = 0;
            if (auto* scenario = dynamic_cast<const Config::ShopProductWithScenarioConfig*>(&config))
                amount = scenario->Amount;
            Domain::Wallet::Credit(std::max(0, amount));
            break;
        }
        case Config::ShopProductReward::NoAds:
            _gameManager->Model->IsNoAds = true;
            _gameManager->Model->Save();
            break;
    }
    Game::Core::Log::Info("OnProductPurchased. ProductID: " + productID);
}

// Starts a new cycle once the saved end is reached. With a cycle of 24 hours the next end lies
// 86400 seconds ahead, the use count returns to 0 and the cooldown date becomes now, so no wait is
// left over.
void ShopHudMediator::CheckIsNeedReset(ShopProductView* row) {
    const std::string& id = row->Config().ID;
    const Engine::DateTime end = LoadDate(id, _allScenariosDatePrefix);
    Game::Core::Log::Info("Product: " + id + ". All Scenarios Date " + end.ToIsoString());
    if (SecondsUntil(end) > 0) return;
    const Engine::DateTime now = Engine::DateTime::Now();
    SaveDate(id, _allScenariosDatePrefix, now.AddSeconds(double(_config->AllScenariosDurationHrs) * 3600.0));
    SaveDate(id, _scenarioDatePrefix, now);
    SaveScenarioIndex(id, 0);
    Game::Core::Log::Info("Reset. All Scenarios Date " + LoadDate(id, _allScenariosDatePrefix).ToIsoString());
}

// The use count indexes the durations and stays on the last entry past the end: with {5, 10, 30},
// count 1 gives 10 and count 7 gives 30. A negative count also takes the last entry, and a config
// without durations falls back to NoScenarioDurationMinutes.
float ShopHudMediator::GetNewDuration(const ShopProductView& row) const {
    const std::string& id = row.Config().ID;
    const int index = LoadScenarioIndex(id);
    const auto* config = dynamic_cast<const Config::ShopProductWithScenarioConfig*>(&row.Config());
    static const std::vector<int> none;
    const std::vector<int>& durations =
        !config ? none : (GameConstants::IsDebugBuild() ? config->ScenarioDebug : config->Scenario);
    if (durations.empty()) return float(_config->NoScenarioDurationMinutes);
    if (index >= 0 && size_t(index) < durations.size()) return float(durations[size_t(index)]);
    return float(durations.back());
}

int ShopHudMediator::LoadScenarioIndex(const std::string& productID) {
    return Engine::Prefs::GetInt(productID + _scenarioIndexPrefix, 0);
}

void ShopHudMediator::SaveScenarioIndex(const std::string& productID, int index) {
    Engine::Prefs::SetInt(productID + _scenarioIndexPrefix, index);
    Engine::Prefs::Save();
}

// The ID comes first in the key, so coins with scenarioDate gives coinsscenarioDate; changing
// either part leaves dates already saved unread.
Engine::DateTime ShopHudMediator::LoadDate(const std::string& productID, const std::string& prefix) {
    return Domain::TickDate::LoadDate(productID + prefix);
}

void ShopHudMediator::SaveDate(const std::string& productID, const std::string& prefix,
                               const Engine::DateTime& date) {
    Domain::TickDate::SaveDate(productID + prefix, date);
}

}  // namespace Game::UI::Hud
