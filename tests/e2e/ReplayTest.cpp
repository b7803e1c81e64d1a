// Recorded plays replayed by the real game binary: the kept regression recordings, and a fresh bot run
// recorded, replayed, altered and recorded again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/WholeGame.h"

namespace fs = std::filesystem;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

std::string Binary() {
    return std::string("SDL_AUDIODRIVER=dummy '") + SHELFMATCH_BINARY + "'";
}

// tests/data/replays: each recording is a scenario; tools/record_replays.sh records them again after a
// deliberate change of the rules.
std::vector<std::string> KeptRecordings() {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error_code overload a missing folder gives an empty list. A throw here would strike
    // while the tests are being registered, before any has run.
    for (auto& e : fs::directory_iterator(std::string(SHELFMATCH_TEST_DATA_DIR) + "/replays", ec))
        if (e.path().extension() == ".jsonl") files.push_back(e.path().string());
    // Directory order is unspecified, and sorting keeps the order of the test cases the same from
    // machine to machine.
    std::sort(files.begin(), files.end());
    return files;
}

class KeptRecording : public ::testing::TestWithParam<std::string> {};

TEST_P(KeptRecording, ReplaysToTheRecordedResults) {
    auto run = TestSupport::Run(Binary() + " --replay '" + GetParam() + "'");
    // On a bad status the message starts at the first "replay: " text, skipping the game's log
    // before it. Without such text the whole output is shown.
    const size_t at = run.output.find("replay: ");
    EXPECT_EQ(run.status, 0) << (at == std::string::npos ? run.output : run.output.substr(at));
    EXPECT_NE(run.output.find("replay: matches"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Replays, KeptRecording, ::testing::ValuesIn(KeptRecordings()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "two-merges.jsonl" becomes "two_merges". Names must stay unique, so
                             // two recordings may not differ in punctuation alone.
                             std::string name = fs::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
// With no recordings the suite has no cases, which GoogleTest would otherwise report as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptRecording);

class RecordedRun : public WholeGameSupport::WholeGame {
protected:
    // A bot run through level 1, recorded.
    std::string Record() {
        // The model is saved first because the recorded run starts from the store in _dir.
        SaveModel(R"({"Level":1})");
        const std::string path = _dir + "/run.jsonl";
        Play("--autoplay --levels 1 --record '" + path + "'");
        return path;
    }
    // Passes no data folder unless "more" names one. Handing it _dir after Record() is refused, as
    // the last test shows.
    TestSupport::RunResult Replay(const std::string& path, const std::string& more = "") const {
        return TestSupport::Run(Binary() + " --replay '" + path + "' " + more);
    }
};

TEST_F(RecordedRun, ReplaysToMatchesAndAChangedResultNamesItsFrame) {
    const std::string path = Record();
    const std::string text = ReadFile(path);
    ASSERT_NE(text.find("\"c\":\"level-won\""), std::string::npos) << text.substr(0, 2000);
    auto same = Replay(path);
    EXPECT_EQ(same.status, 0) << same.output;
    EXPECT_NE(same.output.find("replay: matches"), std::string::npos) << same.output;

    // The second merge recorded one star more than the game awards: the replay stops there.
    std::smatch merges;
    // Group 1 is the frame and group 2 the star count. The regex is a named variable because the
    // iterators keep a pointer to it, and the matches point into "text", so the edit below is made
    // on a copy.
    const std::regex merge(R"(\{"f":(\d+),"c":"merge","v":"level 1 stars (\d+) )");
    auto begin = std::sregex_iterator(text.begin(), text.end(), merge);
    ASSERT_NE(begin, std::sregex_iterator());
    auto second = std::next(begin);
    // With a single merge, std::next gives the end iterator, which must not be dereferenced.
    ASSERT_NE(second, std::sregex_iterator());
    const std::string frame = (*second)[1];
    const std::string stars = (*second)[2];
    std::string altered = text;
    // position() counts from the start of the whole text, also for a later match, so it can index
    // the copy directly.
    const size_t at = size_t(second->position(2));
    // Replaces by the old number's length, so a recorded 9 can grow to 10 without touching the
    // text after it.
    altered.replace(at, stars.size(), std::to_string(std::stoi(stars) + 1));
    WriteFile(_dir + "/altered.jsonl", altered);
    auto differs = Replay(_dir + "/altered.jsonl");
    EXPECT_EQ(differs.status, 1) << differs.output;
    // The message must quote the altered number as the recorded one, and name the frame of the
    // second merge, not of an earlier or later event.
    EXPECT_NE(differs.output.find("replay: differs at frame " + frame +
                                  ": merge differs: recorded \"level 1 stars " +
                                  std::to_string(std::stoi(stars) + 1)),
              std::string::npos)
        << differs.output;
}

TEST_F(RecordedRun, AnotherVersionSaysSoAndRecordingAgainKeepsTheResults) {
    const std::string path = Record();
    std::string text = ReadFile(path);
    const std::string version = "\"game\":\"";
    // "at" is the first character of the version, just past its opening quote. The next quote
    // closes it, so only the value between them is swapped and the header stays valid JSON.
    const size_t at = text.find(version) + version.size();
    text.replace(at, text.find('"', at) - at, "0.0.1-old");
    WriteFile(_dir + "/old.jsonl", text);
    auto old = Replay(_dir + "/old.jsonl");
    EXPECT_NE(old.output.find("replay: recorded by shelfmatch 0.0.1-old, this is shelfmatch "),
              std::string::npos)
        << old.output;

    // Recording a replay again writes the same input and results (tools/record_replays.sh relies on it).
    auto again = Replay(path, "--record '" + _dir + "/again.jsonl'");
    ASSERT_EQ(again.status, 0) << again.output;
    // Keeps everything from the first newline on, so only the header line is left out of the
    // comparison.
    auto body = [](const std::string& t) { return t.substr(t.find('\n')); };  // the header's clock may differ
    EXPECT_EQ(body(ReadFile(_dir + "/again.jsonl")), body(ReadFile(path)));
}

TEST_F(RecordedRun, AReplayLeavesAFolderWithAStoreAlone) {
    const std::string path = Record();
    // Record() has left a store in _dir, which makes the folder unfit for a replay. The model is
    // read before and after to show that the refusal changed nothing.
    const std::string before = Pref("model");
    auto refused = Replay(path, "--data-dir '" + _dir + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("--replay needs an empty --data-dir"), std::string::npos) << refused.output;
    EXPECT_EQ(Pref("model"), before);
    auto unreadable = Replay(_dir + "/missing.jsonl");
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_NE(unreadable.output.find("cannot replay: cannot read"), std::string::npos) << unreadable.output;
}

}  // namespace
