#pragma once
#include <memory>
#include <string>

namespace Game::Services {

// The outside analytics service as the game uses it: custom events by name and interstitial reports.
// One service is installed for the run; by default it is the file service below.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void CustomEvent(const std::string& name) = 0;
    virtual void InterstitialShown() = 0;
    virtual void InterstitialWatched() = 0;

    // The installed service (the file service, made on first use).
    static AnalyticsService& Current();
    // Replaces it (nullptr: the default on next use); returns the old one.
    static std::unique_ptr<AnalyticsService> Install(std::unique_ptr<AnalyticsService> service);
};

}  // namespace Game::Services
