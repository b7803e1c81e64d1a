/*
 * Checks the log recorder, the analytics file and the screenshot names against a real folder on
 * disk. The fixture sets the data path in SetUp, so the objects under test are built inside each
 * test body, after the path is known. Files are read back while their writers are still alive,
 * which means a record must be on disk by the time its call returns.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DataFolderFixture.h"
#include "engine/platform/Application.h"
#include "services/Analytics/FileAnalyticsService.h"
#include "services/Debug/LogRecorderUtil.h"

using Game::Services::FileAnalyticsService;
using Game::Services::LogRecorderUtil;
namespace fs = std::filesystem;

namespace {

using ServicesTesting::DataFolder;

// Creating an active recorder empties an existing file; the calls after that only append.
TEST_F(DataFolder, RecorderEmptiesItsFileOnceAndAppendsRecords) {
    const std::string path = folder + "/AnalyticLog/AnalyticLog_3.txt";
    fs::create_directories(folder + "/AnalyticLog");
    // The unnamed stream closes at the end of this statement, so the old text is on disk before
    // the recorder starts.
    std::ofstream(path) << "an earlier run";
    LogRecorderUtil recorder(true, 3);
    EXPECT_EQ(recorder.path(), path);
    EXPECT_EQ(Read(path), "");
    recorder.AddLog("a");
    // AddLog ends a record with a rule of 43 underscores and a newline, whereas WriteLog below
    // adds nothing to its text.
    EXPECT_EQ(Read(path), "a" + std::string(43, '_') + "\n");
    fs::remove(path);  // deleted while running: the next record makes it again
    recorder.WriteLog("b");
    EXPECT_EQ(Read(path), "b");
}

// Not even the folder may appear, so the active flag has to be checked before any directory is
// created.
TEST_F(DataFolder, InactiveRecorderWritesNothing) {
    LogRecorderUtil recorder(false, 1);
    recorder.AddLog("a");
    recorder.WriteLog("b");
    EXPECT_FALSE(fs::exists(folder + "/AnalyticLog"));
}

// The next number is the highest one found plus one, not the first gap: 1 and 7 give 8. Counting
// "Other_9.txt" would have given 10. A missing folder gives 1.
TEST_F(DataFolder, AnalyticsFileTakesTheNextRunNumberAndHoldsOneJsonLinePerEvent) {
    EXPECT_EQ(FileAnalyticsService::NextRunNumber(folder), 1);
    fs::create_directories(folder + "/AnalyticLog");
    for (const char* name : {"AnalyticLog_1.txt", "AnalyticLog_7.txt", "AnalyticLog_x.txt", "Other_9.txt"})
        std::ofstream(folder + "/AnalyticLog/" + name) << "";
    EXPECT_EQ(FileAnalyticsService::NextRunNumber(folder), 8);

    FileAnalyticsService service;
    EXPECT_EQ(service.path(), folder + "/AnalyticLog/AnalyticLog_8.txt");
    service.CustomEvent("tutorial_step_0");
    service.InterstitialShown();
    service.InterstitialWatched();
    std::istringstream lines(Read(service.path()));
    std::vector<nlohmann::json> events;
    // A line that is not valid JSON throws here and fails the test.
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "custom");
    EXPECT_EQ(events[0]["name"], "tutorial_step_0");
    EXPECT_EQ(events[1]["event"], "interstitial_shown");
    EXPECT_EQ(events[2]["event"], "interstitial_watched");
    // Events without a name leave the key out instead of writing an empty one.
    EXPECT_FALSE(events[2].contains("name"));
    EXPECT_EQ(events[0]["time"].get<std::string>().size(), 19u);  // "YYYY-MM-DD hh:mm:ss"
}

}  // namespace

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/Scene.h"
#include "services/Debug/ScreenshotMaker.h"

namespace {

// The clock starts at 14:07:09. After 0.5 s the name is unchanged; after 1.1 s in all the second
// has turned to 10.
TEST_F(DataFolder, ScreenshotsAreNamedByTheSecondTheyAreTaken) {
    Engine::HeadlessBackend::Options o;
    o.utcStartTicks = Engine::DateTime::FromCivil(2024, 3, 5, 14, 7, 9, true).ticks;
    // With no offset, local time and UTC agree and the expected name does not depend on the
    // machine's time zone.
    o.utcOffsetSeconds = 0;
    Engine::HeadlessBackend backend(o);
    Engine::Scene scene("Shots", 0);
    auto& maker = scene.CreateObject("Camera").AddComponent<Game::Services::ScreenshotMaker>();
    EXPECT_EQ(maker.CurrentFile(), folder + "/Screen2024-03-05_14-07-09.png");
    maker.MakeScreenshot();
    backend.AdvanceClocks(0.5f);
    maker.MakeScreenshot();  // same second, same name: the later shot replaces the earlier
    EXPECT_EQ(maker.lastDate(), "2024-03-05_14-07-09");
    backend.AdvanceClocks(0.6f);
    maker.MakeScreenshot();
    EXPECT_EQ(maker.lastDate(), "2024-03-05_14-07-10");
}

}  // namespace
