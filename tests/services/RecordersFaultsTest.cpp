// The analytics log's run numbers and files: which names count as an earlier run, and a first run's file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DataFolderFixture.h"
#include "engine/platform/Application.h"
#include "services/Analytics/FileAnalyticsService.h"
#include "services/Debug/LogRecorderUtil.h"

namespace fs = std::filesystem;

namespace {

// The same fixture as the recorders' other tests, under a name of this file's own.
class RecorderFolder : public ServicesTesting::DataFolder {};

TEST_F(RecorderFolder, OnlyWellFormedRunFilesCountTowardsTheNextRunNumber) {
    fs::create_directories(folder + "/AnalyticLog");
    for (const char* name : {"AnalyticLog_3.txt",
                             "AnalyticLog_1234567890.txt",  // more digits than a run number has
                             "AnalyticLoX_42.txt",          // another stem of the same length
                             "AnalyticLog_50.log", "AnalyticLog_.txt", "AnalyticLog_7a.txt", "AnalyticLog_9"})
        std::ofstream(folder + "/AnalyticLog/" + name) << "";
    EXPECT_EQ(Game::Services::FileAnalyticsService::NextRunNumber(folder), 4);
}

TEST_F(RecorderFolder, AnActiveRecorderCreatesItsFolderAndAnEmptyFileAtOnce) {
    Game::Services::LogRecorderUtil recorder(true, 1);
    EXPECT_TRUE(fs::exists(folder + "/AnalyticLog/AnalyticLog_1.txt"));
    EXPECT_EQ(fs::file_size(folder + "/AnalyticLog/AnalyticLog_1.txt"), 0u);
}

}  // namespace

namespace {

TEST_F(RecorderFolder, RecordsKeepTheirTextAsWrittenAndSurviveTheFolderGoing) {
    Game::Services::FileAnalyticsService service;
    service.CustomEvent("教程_1");
    std::ifstream in(service.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("教程_1"), std::string::npos) << text;  // UTF-8 as is, not \u escapes

    Game::Services::LogRecorderUtil recorder(true, 9);
    fs::remove_all(folder + "/AnalyticLog");  // the whole folder removed while running
    recorder.WriteLog("again");
    EXPECT_TRUE(fs::exists(folder + "/AnalyticLog/AnalyticLog_9.txt"));
}

}  // namespace
