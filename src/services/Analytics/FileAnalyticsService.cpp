/*
 * Routes analytics through one process-wide slot and writes each event as a JSON line via the log
 * recorder. Current fills an empty slot with the file service, whose constructor picks a run
 * number and thereby creates a log file. A service passed to Install before the first Current call
 * therefore keeps that file from being made.
 */
#include "services/Analytics/FileAnalyticsService.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"

namespace Game::Services {

namespace {
std::unique_ptr<AnalyticsService>& Slot() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
}  // namespace

AnalyticsService& AnalyticsService::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<FileAnalyticsService>();
    return *slot;
}

std::unique_ptr<AnalyticsService> AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) {
    // The slot is emptied before it is refilled, so the old service is not destroyed here but
    // passes to the caller, and references taken from Current last as long as the caller keeps it.
    auto old = std::move(Slot());
    Slot() = std::move(service);
    return old;
}

int FileAnalyticsService::NextRunNumber(const std::string& dataFolder) {
    const std::string first = LogRecorderUtil::PathFor(dataFolder, 0);
    const std::filesystem::path folder = std::filesystem::path(first).parent_path();
    const std::string stem = "AnalyticLog_";
    int highest = 0;
    std::error_code ec;
    // The error_code forms do not throw: a missing folder ends the loop at once and the result is
    // 1.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(stem, 0) != 0 || name.size() <= stem.size() + 4 ||
            name.substr(name.size() - 4) != ".txt")
            continue;
        const std::string digits = name.substr(stem.size(), name.size() - stem.size() - 4);
        // Nine digits fit an int, so neither stoi nor the final + 1 can overflow. Files 1 and 3
        // give 4; gaps are not reused.
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        highest = std::max(highest, std::stoi(digits));
    }
    return highest + 1;
}

FileAnalyticsService::FileAnalyticsService()
    : _recorder(true, NextRunNumber(Engine::Application::persistentDataPath())) {}

void FileAnalyticsService::Record(const char* event, const std::string* name) {
    nlohmann::ordered_json line;
    line["time"] = Engine::DateTime::Now().ToIsoString();
    line["event"] = event;
    if (name) line["name"] = *name;
    // Indent -1 keeps the object on one line, and replace turns invalid UTF-8 in a name into a
    // substitute character where dump would otherwise throw.
    _recorder.WriteLog(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void FileAnalyticsService::CustomEvent(const std::string& name) {
    Record("custom", &name);
}
void FileAnalyticsService::InterstitialShown() {
    Record("interstitial_shown", nullptr);
}
void FileAnalyticsService::InterstitialWatched() {
    Record("interstitial_watched", nullptr);
}

}  // namespace Game::Services
