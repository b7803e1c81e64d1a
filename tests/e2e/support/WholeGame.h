#pragma once
// The real game binary run headless over a fresh data folder, with its log, saved preferences and
// analytics files at hand.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/TempFolder.h"

namespace WholeGameSupport {

// One fresh data folder and the game binary run over it.
class WholeGame : public ::testing::Test {
protected:
    TestSupport::RunResult Game(const std::string& args) const {
        return TestSupport::Run(std::string("SDL_AUDIODRIVER=dummy '") + SHELFMATCH_BINARY + "' " + args +
                                " --data-dir '" + _dir + "'");
    }
    // A headless run that must end on its own (quit after --levels, or the frame cap) with status 0.
    std::string Play(const std::string& args) const {
        auto run = Game("--headless --seed 3 " + args);
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }
    void SaveModel(const std::string& json) const {
        auto run = Game("prefs set model '" + json + "' --text");
        ASSERT_EQ(run.status, 0) << run.output;
    }
    std::string Pref(const std::string& key) const {
        auto run = Game("prefs get " + key);
        EXPECT_EQ(run.status, 0) << run.output;
        if (!run.output.empty() && run.output.back() == '\n') run.output.pop_back();
        return run.output;
    }
    std::string Analytics(int run) const {
        return TestSupport::ReadFile(_dir + "/AnalyticLog/AnalyticLog_" + std::to_string(run) + ".txt");
    }
    TestSupport::TempFolder _folder{"whole"};
    const std::string _dir = _folder.path;
};

// Positions of the lines in `output`, in the given order; fails at the first one missing or out of order.
inline void ExpectInOrder(const std::string& output, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (auto& line : lines) {
        size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n"
                                            << output;
        at = found + line.size();
    }
}

inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The stars the last finished level reported, from the bot's "level complete with N stars" lines.
inline int LastLevelStars(const std::string& output) {
    const std::string marker = "AutoPlayer: level complete with ";
    size_t at = output.rfind(marker);
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + marker.size());
}

}  // namespace WholeGameSupport
