#pragma once
#include <string>

#include "core/Module.h"
#include "engine/platform/DateTime.h"
#include "game/Config/Fwd.h"
#include "game/Managers/Fwd.h"
#include "services/Fwd.h"

namespace Game::Services {

// Offers an interstitial when a level's last goods are cleared, at most once per configured interval
// of wall-clock time. The earliest moment for the next one is kept under "showInt", so the interval
// holds across restarts; the tutorial level and ad-free players never see one.
class InterstitialAdsModule : public Game::Core::Module<> {
    SHELFMATCH_INJECTABLE(InterstitialAdsModule, Game::Core::Module<>)
    SHELFMATCH_INJECT(private, Config::GameConfig, _config)
    SHELFMATCH_INJECT(private, Managers::GameManager, _gameManager)
    SHELFMATCH_INJECT(private, AdsManager, _adsManager)

public:
    static constexpr const char* _showIntKey = "showInt";

    void Initialize() override;
    void Dispose() override;

    void TryToShowInterstitial();
    void OnInterstitialWatched();
    bool CanShowInterstitial(const std::string& key);
    Engine::DateTime LoadDate(const std::string& key);
    void SaveDate(const std::string& key, const Engine::DateTime& date);
};

}  // namespace Game::Services
