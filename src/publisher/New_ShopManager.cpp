/*
 * Runs the shop window, where watching videos counts towards removing ads or earns cash. The count
 * and the cash live in preferences, and ShowCounters copies them to the labels. Awake lets one
 * shop register as the shared instance and hooks up its buttons; Start fills in missing
 * preferences, then hides the window. Video rewards are saved first and shown afterwards, if a
 * shop still exists.
 */
#include "publisher/New_ShopManager.h"

#include <string>

#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher/Constant.h"

SHELFMATCH_COMPONENT(New_ShopManager);

namespace {
constexpr const char* kRemoveAdKey = "removeAdNum";
constexpr const char* kCashKey = "Cash";

// Logs a warning and returns null when there is no Constant, so callers must test the result.
Constant* Bridge() {
    if (!Constant::instance) Engine::EngineLog::Write(Engine::LogLevel::Warning, "shop: no live Constant");
    return Constant::instance;
}
}  // namespace

void New_ShopManager::Bind(Engine::FieldBinder& b) {
    b.Ref("removeAdText", removeAdText, true);
    b.ObjectRef("removeAdObj", removeAdObj, true);
    b.Ref("cashText", cashText, true);
    b.Refs("adBtns", adBtns);
    b.Ref("removeAdButton", removeAdButton);
    b.Ref("getMoneyButton", getMoneyButton);
    b.Ref("openButton", openButton);
    b.Ref("closeButton", closeButton);
}

void New_ShopManager::Awake() {
    // A second shop removes its own component and returns before it adds any listeners.
    if (instance && instance != this) {
        Engine::DestroyComponent(*this);
        return;
    }
    instance = this;
    // Set only past the duplicate check; OnEnable and Start test it, so a rejected copy does no
    // work there.
    _primary = true;
    if (removeAdButton) removeAdButton->onClick.AddListener(this, &New_ShopManager::AdRemovwAd);
    if (getMoneyButton) getMoneyButton->onClick.AddListener(this, &New_ShopManager::AdGetMoney);
    if (openButton) openButton->onClick.AddListener([this] { gameObject().SetActive(true); });
    if (closeButton) closeButton->onClick.AddListener([this] { gameObject().SetActive(false); });
}

void New_ShopManager::OnEnable() {
    if (_primary && Engine::Prefs::GetInt(kRemoveAdKey) > 2 && removeAdObj) removeAdObj->SetActive(false);
}

void New_ShopManager::Start() {
    if (!_primary) return;
    if (!Engine::Prefs::HasKey(kRemoveAdKey)) Engine::Prefs::SetInt(kRemoveAdKey, 0);
    if (!Engine::Prefs::HasKey(kCashKey)) Engine::Prefs::SetInt(kCashKey, kStartCash);
    ShowCounters();
    for (Engine::Button* b : adBtns)
        if (b)
            b->onClick.AddListener([] {
                if (auto* c = Bridge()) c->changeState(1);
            });
    // Comes last, once the labels and listeners are ready; openButton shows the window again.
    gameObject().SetActive(false);
}

void New_ShopManager::OnDestroy() {
    // Only the registered shop clears the pointer, so destroying a duplicate leaves the live one
    // in place.
    if (instance == this) instance = nullptr;
}

void New_ShopManager::ShowCounters() {
    if (removeAdText) removeAdText->SetText(std::to_string(Engine::Prefs::GetInt(kRemoveAdKey)) + "/3");
    if (cashText) cashText->SetText(std::to_string(Engine::Prefs::GetInt(kCashKey)));
}

void New_ShopManager::RefreshCounters() {
    if (instance) instance->ShowCounters();
}

void New_ShopManager::AdRemovwAd() {
    // Three videos complete the offer, and further presses start none.
    if (Engine::Prefs::GetInt(kRemoveAdKey) > 2) return;
    auto* c = Bridge();
    if (!c) return;
    // The callback captures nothing and goes through instance, because the shop may be gone when
    // the video ends.
    c->openVideo([] {
        // Read when the callback runs, not at the press: a stored 2 becomes 3, the label shows
        // 3/3, and the branch below calls SetadShowTime and hides the offer.
        const int watched = Engine::Prefs::GetInt(kRemoveAdKey) + 1;
        Engine::Prefs::SetInt(kRemoveAdKey, watched);
        Engine::Prefs::Save();
        if (instance) instance->ShowCounters();
        if (watched > 2) {
            if (Constant::instance) Constant::instance->SetadShowTime();
            if (instance && instance->removeAdObj) instance->removeAdObj->SetActive(false);
        }
    });
}

void New_ShopManager::AdGetMoney() {
    auto* c = Bridge();
    if (!c) return;
    c->openVideo([] {
        // With no stored cash the reward is added to kStartCash, not to zero.
        Engine::Prefs::SetInt(kCashKey, Engine::Prefs::GetInt(kCashKey, kStartCash) + kCashPerVideo);
        Engine::Prefs::Save();
        if (instance) instance->ShowCounters();
    });
}
