#pragma once
#include <string>

#include "core/Module.h"
#include "game/Config/Fwd.h"
#include "services/Fwd.h"

namespace Game::Services {

// Hands the level's analytics to the analytics service: custom events from the analytics manager and
// interstitial impressions from the ads manager. When the manager is inactive (a debug build that does
// not send) it subscribes to nothing, so events are dropped.
class GameAnalyticsModule : public Game::Core::Module<> {
    SHELFMATCH_INJECTABLE(GameAnalyticsModule, Game::Core::Module<>)
    SHELFMATCH_INJECT(private, GameAnalyticManager, _gameAnalyticManager)
    SHELFMATCH_INJECT(private, AdsManager, _adsManager)
    SHELFMATCH_INJECT(private, Config::GameConfig, _config)

public:
    void Initialize() override;
    void Dispose() override;

    void SendCustomEvent(std::string eventName);
    void OnInterstitialShow();
    void OnInterstitialWatched();
};

}  // namespace Game::Services
