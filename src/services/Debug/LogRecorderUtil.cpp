/*
 * Appends text to one file per run, opening and closing it for each write so that finished records
 * do not wait in a stream buffer. An empty _path is the off switch: the constructor leaves it
 * empty when inactive or without a data folder, and WriteLog then returns at once.
 */
#include "services/Debug/LogRecorderUtil.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"

namespace Game::Services {

const std::string LogRecorderUtil::kEnter = std::string(43, '_') + "\n";

std::string LogRecorderUtil::PathFor(const std::string& dataFolder, int runNumber) {
    std::string name = kNameLog;
    // Run 7 under /data gives /data/AnalyticLog/AnalyticLog_7.txt; the pattern brings its own
    // leading slash, so the folder is passed without one.
    name.replace(name.find("{0}"), 3, std::to_string(runNumber));
    return dataFolder + name;
}

LogRecorderUtil::LogRecorderUtil(bool isActive, int runNumber) : _isActive(isActive) {
    if (!_isActive) return;
    if (Engine::Application::persistentDataPath().empty()) return;  // no data folder: keep nothing
    _path = PathFor(Engine::Application::persistentDataPath(), runNumber);
    std::error_code ec;
    // An error here is not tested separately, because opening the file then fails and logs the
    // warning.
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ec);
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    if (!out) Engine::EngineLog::Write(Engine::LogLevel::Warning, "LogRecorderUtil: cannot create " + _path);
}

void LogRecorderUtil::AddLog(const std::string& text) {
    if (_isActive) WriteLog(text + kEnter);
}

void LogRecorderUtil::WriteLog(const std::string& text) {
    if (_path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ec);
    std::ofstream out(_path, std::ios::binary | std::ios::app);
    out << text;
    if (!out) Engine::EngineLog::Write(Engine::LogLevel::Warning, "LogRecorderUtil: cannot write " + _path);
}

}  // namespace Game::Services
