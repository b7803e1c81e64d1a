#pragma once
#include <string>

namespace Game::Services {

// Writes text records to a file of its own in the data folder, AnalyticLog/AnalyticLog_<run>.txt.
// The file is emptied once, when the recorder is made; records are appended after that. An inactive
// recorder touches no file.
class LogRecorderUtil {
public:
    static constexpr const char* kNameLog = "/AnalyticLog/AnalyticLog_{0}.txt";
    static const std::string kEnter;  // 43 underscores and a line feed, after every AddLog record
    static constexpr const char* kPattern = "{0}_{1}";

    LogRecorderUtil(bool isActive, int runNumber);

    // Appends `text` followed by the separator line.
    void AddLog(const std::string& text);
    // Appends `text` as it is, creating the file again if it was deleted meanwhile.
    void WriteLog(const std::string& text);

    bool isActive() const { return _isActive; }
    const std::string& path() const { return _path; }
    // The file of `runNumber` under `dataFolder`.
    static std::string PathFor(const std::string& dataFolder, int runNumber);

private:
    bool _isActive;
    std::string _path;
};

}  // namespace Game::Services
