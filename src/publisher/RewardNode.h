#pragma once
#include <atomic>

#include "engine/scene/Component.h"

namespace Game::Publishing {

// Receives the publisher layer's word that a rewarded video was finished and hands it to
// Publisher::instance's rewardEvent. Every scene that plays rewarded videos carries one, so the receiver
// is always present. In development builds the Delete key erases every saved preference (a debug aid).
class RewardNode : public Engine::Component {
public:
    void Update() override;

    // A rewarded video was completed (called on the main thread).
    void RewardSuccess();
    // The layer's thread calls this; the next frame delivers it as RewardSuccess.
    static void PostRewardSuccess() { _posted.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<int> _posted{0};
};

}  // namespace Game::Publishing
