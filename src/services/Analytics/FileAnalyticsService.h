#pragma once
#include <memory>
#include <string>

#include "services/Analytics/AnalyticsService.h"
#include "services/Debug/LogRecorderUtil.h"

namespace Game::Services {

// Records analytics events on the device: one JSON object per line,
// {"time":"2024-03-05 10:00:00","event":"custom","name":"tutorial_step_0"}, in AnalyticLog_<run>.txt under
// the data folder. Each run takes the next free run number, so earlier runs' files are kept.
class FileAnalyticsService final : public AnalyticsService {
public:
    FileAnalyticsService();
    void CustomEvent(const std::string& name) override;
    void InterstitialShown() override;
    void InterstitialWatched() override;

    const std::string& path() const { return _recorder.path(); }
    // 1 + the highest run number among the files already in `dataFolder` (1 when there are none).
    static int NextRunNumber(const std::string& dataFolder);

private:
    void Record(const char* event, const std::string* name);
    LogRecorderUtil _recorder;
};

}  // namespace Game::Services
