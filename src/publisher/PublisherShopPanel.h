#pragma once
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Game::Publishing {

// The publisher's shop panel: three watched videos remove the publisher's ads for good ("removeAdNum"
// counts them), one watched video earns 400 coins of the one balance (Game::Domain::Wallet, which the
// panel shows), and the interstitial buttons ask the publisher layer for an interstitial. The panel hides
// itself once set up.
//
// A reward is saved even when the panel is gone by the time the video finishes.
class PublisherShopPanel : public Engine::Component {
public:
    static inline PublisherShopPanel* instance = nullptr;

    Engine::Text* removeAdText = nullptr;
    Engine::SceneObject* removeAdObj = nullptr;
    Engine::Text* cashText = nullptr;
    std::vector<Engine::Button*> adBtns;
    // Buttons bound to the operations below, and the ones that open and close the panel.
    Engine::Button* removeAdButton = nullptr;
    Engine::Button* getMoneyButton = nullptr;
    Engine::Button* openButton = nullptr;
    Engine::Button* closeButton = nullptr;

    static constexpr int kVideosToRemoveAds = 3;
    static constexpr int kCashPerVideo = 400;

    void Bind(Engine::FieldBinder& b);
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void RemoveAdsWithVideo();
    void AdGetMoney();
    // Shows the stored counters on the live panel, if one is live.
    static void RefreshCounters();

private:
    void ShowCounters();
    void ShowCash(int balance);
    bool _primary = false;
};

}  // namespace Game::Publishing
