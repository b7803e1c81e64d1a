// A player's build in a real window under Xvfb: Exit, pressed with real pointer input, ends the game with
// status 0. The game draws with Mesa here, so the sanitizer script runs this file with the GL tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "support/GameHarness.h"
#include "support/ReleaseStart.h"

namespace {

using namespace ReleaseStartSupport;

bool OnPath(const char* tool) {
    return TestSupport::Run(std::string("command -v ") + tool + " >/dev/null").status == 0;
}

TEST(ReleaseStart, InAWindowTheExitButtonEndsTheGameWithStatusZero) {
    if (!OnPath("xvfb-run") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup.sh)";
    constexpr int kWidth = 540, kHeight = 1170;
    // Where the two buttons are at this window size, from the same scene on the headless backend.
    glm::vec2 agree, exitButton;
    {
        DefaultSettings defaults;
        auto h = OpenStartScreen(kWidth, kHeight);
        agree = Centre(*h, "Canvas/PrivacyPanel/Card/Agree");
        exitButton = Centre(*h, "Canvas/Bottom/Exit");
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "shelfmatch-window-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    const std::string data = tmpl;
    // Screen points have their origin bottom-left, X's top-left. The game gets no options but its
    // data folder and the window size; the notice takes 3 s, so the presses wait for the start screen.
    auto x = [](float v) { return std::to_string(int(v)); };
    const std::string script =
        "'" + std::string(SHELFMATCH_BINARY) + "' --data-dir '" + data + "' --size " +
        std::to_string(kWidth) + "x" + std::to_string(kHeight) + " & pid=$!; " +
        "w=$(xdotool search --sync --onlyvisible --pid $pid | head -n 1); " +
        // Waits for the start screen by its log line rather than a fixed time: a loaded machine is slow.
        "for i in $(seq 1 150); do grep -q 'Scene loaded: Start' '" + data + "/shelfmatch.log' && break; " +
        "sleep 0.2; done; sleep 1; " + "xdotool mousemove --window $w " + x(agree.x) + " " +
        x(kHeight - agree.y) + " click 1; sleep 1; " + "xdotool mousemove --window $w " + x(exitButton.x) +
        " " + x(kHeight - exitButton.y) + " click 1; " +
        "( sleep 40; kill $pid ) >/dev/null 2>&1 & dog=$!; wait $pid; echo status=$?; kill $dog 2>/dev/null";
    TestSupport::WriteFile(data + "/press-exit.sh", script + "\n");
    auto run =
        TestSupport::Run("SDL_AUDIODRIVER=dummy timeout 90 xvfb-run -a -s '-screen 0 1080x2340x24' sh '" +
                         data + "/press-exit.sh' 2>&1");
    std::error_code ec;
    const std::string log = TestSupport::ReadFile(data + "/shelfmatch.log");
    std::filesystem::remove_all(data, ec);
    EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output << "\n" << log;
    EXPECT_NE(log.find("Scene loaded: Start"), std::string::npos) << log;
    EXPECT_NE(log.find("exit"), std::string::npos) << log;
}

}  // namespace
