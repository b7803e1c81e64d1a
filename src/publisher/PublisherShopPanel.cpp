/*
 * Runs the video rewards and the interstitial buttons of the shop. The first panel to wake becomes
 * instance and is marked _primary; OnEnable, Start and OnDestroy do nothing in a duplicate. A
 * reward click calls Publisher::openVideo, whose callback writes to Prefs or the Wallet. The count
 * in "removeAdNum" is shared with Publisher::changeState, which stops sending interstitial
 * requests at three.
 */
#include "publisher/PublisherShopPanel.h"

#include <string>

#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Domain/Wallet.h"
#include "publisher/Publisher.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(PublisherShopPanel);

namespace {
constexpr const char* kRemoveAdKey = "removeAdNum";

Publisher* Bridge() {
    if (!Publisher::instance) Engine::EngineLog::Write(Engine::LogLevel::Warning, "shop: no live Publisher");
    return Publisher::instance;
}
}  // namespace

void PublisherShopPanel::Bind(Engine::FieldBinder& b) {
    b.Ref("removeAdText", removeAdText, true);
    b.ObjectRef("removeAdObj", removeAdObj, true);
    b.Ref("cashText", cashText, true);
    b.Refs("adBtns", adBtns);
    b.Ref("removeAdButton", removeAdButton);
    b.Ref("getMoneyButton", getMoneyButton);
    b.Ref("openButton", openButton);
    b.Ref("closeButton", closeButton);
}

// A duplicate leaves before setting _primary or adding listeners, so its OnDestroy neither
// unsubscribes nor clears the first panel's instance.
void PublisherShopPanel::Awake() {
    if (instance && instance != this) {
        Engine::DestroyComponent(*this);
        return;
    }
    instance = this;
    _primary = true;
    if (removeAdButton) removeAdButton->onClick.AddListener(this, &PublisherShopPanel::RemoveAdsWithVideo);
    if (getMoneyButton) getMoneyButton->onClick.AddListener(this, &PublisherShopPanel::AdGetMoney);
    if (openButton) openButton->onClick.AddListener([this] { gameObject().SetActive(true); });
    if (closeButton) closeButton->onClick.AddListener([this] { gameObject().SetActive(false); });
}

void PublisherShopPanel::OnEnable() {
    if (_primary && Engine::Prefs::GetInt(kRemoveAdKey) > 2 && removeAdObj) removeAdObj->SetActive(false);
}

void PublisherShopPanel::Start() {
    if (!_primary) return;
    if (!Engine::Prefs::HasKey(kRemoveAdKey)) Engine::Prefs::SetInt(kRemoveAdKey, 0);
    ShowCounters();
    Game::Domain::Wallet::ON_CHANGED.Add(Core::Callback<int>(this, &PublisherShopPanel::ShowCash));
    // The interstitial buttons ask the layer for its ad; without a layer they would do nothing.
    const bool layer = Publisher::instance && Publisher::instance->HasLayer();
    for (Engine::Button* b : adBtns)
        if (b) {
            // The Publisher is looked up at click time, since the live one can change; whether the
            // button is shown is settled here.
            b->onClick.AddListener([] {
                if (auto* c = Bridge()) c->changeState(1);
            });
            b->gameObject().SetActive(layer);
        }
    gameObject().SetActive(false);
}

void PublisherShopPanel::OnDestroy() {
    if (!_primary) return;
    // Ends the subscription made in Start; left in place, a balance change would call into a
    // destroyed panel.
    Game::Domain::Wallet::ON_CHANGED.Remove(Core::Callback<int>(this, &PublisherShopPanel::ShowCash));
    if (instance == this) instance = nullptr;
}

// A count of 1 shows as "1/3". The limit is written out here, in the tests for > 2 and in
// Publisher::changeState, so these must change together.
void PublisherShopPanel::ShowCounters() {
    if (removeAdText) removeAdText->SetText(std::to_string(Engine::Prefs::GetInt(kRemoveAdKey)) + "/3");
    ShowCash(Game::Domain::Wallet::Balance());
}

void PublisherShopPanel::ShowCash(int balance) {
    if (cashText) cashText->SetText(std::to_string(balance));
}

void PublisherShopPanel::RefreshCounters() {
    if (instance) instance->ShowCounters();
}

void PublisherShopPanel::RemoveAdsWithVideo() {
    if (Engine::Prefs::GetInt(kRemoveAdKey) > 2) return;
    auto* c = Bridge();
    if (!c) return;
    // The callback captures nothing and looks instance up again, because the panel may be gone
    // before the video ends. A stored 1 becomes 2 and only the text changes; a stored 2 becomes 3,
    // which also calls SetadShowTime and hides removeAdObj. The count is saved before the panel is
    // touched.
    c->openVideo([] {
        const int watched = Engine::Prefs::GetInt(kRemoveAdKey) + 1;
        Engine::Prefs::SetInt(kRemoveAdKey, watched);
        Engine::Prefs::Save();
        if (instance) instance->ShowCounters();
        if (watched > 2) {
            if (Publisher::instance) Publisher::instance->SetadShowTime();
            if (instance && instance->removeAdObj) instance->removeAdObj->SetActive(false);
        }
    });
}

void PublisherShopPanel::AdGetMoney() {
    auto* c = Bridge();
    if (!c) return;
    // The cash text is not set here; ShowCash is subscribed to the wallet's changes in Start.
    c->openVideo([] { Game::Domain::Wallet::Credit(kCashPerVideo); });
}

}  // namespace Game::Publishing
