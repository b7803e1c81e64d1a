// A player's build, started with no options: the release start screen (no test badge, no test or dead
// buttons), and Exit ends the game with status 0. In-process on the headless backend, then the real
// binary in a window under Xvfb, pressed with real pointer input.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "publisher/PublisherSettings.h"
#include "support/GameHarness.h"

namespace {

using TestSupport::GameHarness;

struct DefaultSettings {
    DefaultSettings() {
        Engine::Application::SetSetting("channel", "");
        Engine::Application::SetSetting("publisher-test", "");
        PublisherSettings::Reload();
    }
    ~DefaultSettings() { PublisherSettings::Reload(); }
};

Engine::SceneObject& Find(GameHarness& h, const std::string& path) {
    Engine::SceneObject* o = h.scene().Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

glm::vec2 Centre(GameHarness& h, const std::string& path) {
    return Find(h, path).GetComponent<Engine::RectTransform>()->ScreenRect().center();
}

void Tap(GameHarness& h, const std::string& path) {
    const glm::vec2 p = Centre(h, path);
    h.Press(p);
    h.StepFrames(1);
    h.Release(p);
    h.StepFrames(1);
}

// Opens the game as main does and waits out the notice, on a screen of the given size.
std::unique_ptr<GameHarness> OpenStartScreen(int width, int height) {
    GameHarness::Options o;
    o.width = width;
    o.height = height;
    auto h = std::make_unique<GameHarness>(o);
    h->LoadScene("health");
    h->StepSeconds(3.5f);
    return h;
}

TEST(ReleaseStart, NoOptionsShowTheReleaseStartScreenAndExitQuitsWithStatusZero) {
    DefaultSettings defaults;
    ASSERT_FALSE(PublisherSettings::Get().isTest);
    auto h = OpenStartScreen(1080, 2340);
    ASSERT_EQ(Engine::SceneManager::ActiveScene()->name(), "Start") << h->Dump();
    EXPECT_FALSE(h->HasLine("getAge：18"));

    // The age rating is the build's (8+), not test mode's 18+.
    auto* age = Find(*h, "Canvas/Age").GetComponent<Engine::Image>();
    ASSERT_TRUE(Find(*h, "Canvas/Age").activeInHierarchy());
    EXPECT_EQ(age->sprite(), Engine::Resources::Load<Engine::Sprite>("My/Textrues/8"));
    EXPECT_NE(age->sprite(), Engine::Resources::Load<Engine::Sprite>("My/Textrues/18"));
    // Buttons that only the publisher's Android layer answers are not offered on desktop.
    for (const char* path :
         {"Canvas/Reward", "Canvas/Bottom/MoreGame", "Canvas/Bottom/Privacy", "Canvas/Bottom/Service",
          "Canvas/ShopPanel/Card/AdButtons/Ad1", "Canvas/ShopPanel/Card/AdButtons/Ad2"})
        EXPECT_FALSE(Find(*h, path).activeSelf()) << path;
    EXPECT_TRUE(Find(*h, "Canvas/StartButton").activeInHierarchy());
    EXPECT_TRUE(Find(*h, "Canvas/Bottom/Exit").activeInHierarchy());

    Tap(*h, "Canvas/PrivacyPanel/Card/Agree");
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    Tap(*h, "Canvas/Bottom/Exit");
    EXPECT_TRUE(Engine::Application::isQuitRequested());
    EXPECT_EQ(Engine::Application::exitCode(), 0);
}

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
