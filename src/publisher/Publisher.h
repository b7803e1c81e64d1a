#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "publisher/Fwd.h"

namespace Game::Publishing {

// A parameterless event list: the slot the rewarded-video completion is delivered through.
class PublisherEvent {
public:
    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t listenerCount() const { return _listeners.size(); }
    // Listeners may replace the list while it runs; the ones present at the start are called.
    void Invoke() {
        auto running = _listeners;
        for (auto& l : running)
            if (l) l();
    }

private:
    std::vector<std::function<void()>> _listeners;
};

// The game's one door to the publisher's Android layer. It reads the publisher's switches (channel,
// reward availability, age rating, rights holder, status numbers), caches them and forwards requests.
// In test mode (isTest) nothing reaches the layer and every request has a local result, so the game runs
// on its own; off Android the cached values answer and requests do nothing.
//
// Everyone reaches it through Publisher::instance, the first live one; each scene that needs the bridge
// carries one, and when the instance's scene unloads the next one to start takes over.
class Publisher : public Engine::Component {
public:
    static inline Publisher* instance = nullptr;

    bool isTest;
    int nStatus = 0;
    bool bAdProj = true;
    bool bReward = true;
    int nPlan = 0;
    std::string sChannel;
    int nAge = 8;
    PublisherEvent rewardEvent;

    // Deployment settings: test mode and channel start from PublisherSettings.
    Publisher();
    void Bind(Engine::FieldBinder& b);
    void Awake() override;
    void OnDestroy() override;

    int getStatus();
    bool getAdProj();
    bool getReward();
    std::string getChannel();
    std::string getRuanZhu();
    int getAge();
    int getPlan();

    // Plays a rewarded video; `callback` runs when it has been watched to the end. Only the latest
    // request's callback stays registered. In test mode and off Android it has run when this returns.
    void openVideo(std::function<void()> callback);
    // Tells the layer to stop its own ad timer (after the player removed ads). Always reaches the bridge.
    void SetadShowTime();
    // The layer's interstitial request; skipped once the player has removed ads ("removeAdNum" >= 3).
    void changeState(int num);
    // Quits the game where the game owns its exit (test mode, and every platform without the layer);
    // on Android the layer shows its own exit flow.
    void exit();
    // Whether requests reach the publisher's layer (out of test mode, on Android): the layer's own
    // services (more games, privacy and customer-service pages, interstitials) exist only there.
    bool HasLayer() const { return ReachesLayer(); }
    void moreGame();
    void clickYS();
    void clickKF();
    void showTip(const std::string& s);
    void wuchu();
    void openNativeIcon() {}
    void closeNativeIcon() {}

private:
    // Requests go to the layer only out of test mode and on Android.
    bool ReachesLayer() const;
    PublisherBridge& Bridge() const;
};

}  // namespace Game::Publishing
