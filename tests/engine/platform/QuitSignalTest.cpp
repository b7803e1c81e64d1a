// SIGTERM and SIGINT end a run like a quit: the loop stops, the scene hears OnApplicationQuit and the
// preferences store reaches the disk. In-process on the headless backend, then with the real binary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsTestSupport.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

extern char** environ;

using namespace Engine;
using PrefsTesting::ReadAll;
using PrefsTesting::TempDir;

namespace {
int g_signal = 0;
bool g_heardQuit = false;

// Sets a preference without saving it, then signals its own process a few frames in.
class SignalOnThirdFrame : public Component {
public:
    void Start() override { Prefs::SetInt("unsaved", 7); }
    void Update() override {
        if (++_frames == 3) std::raise(g_signal);
    }
    void OnApplicationQuit() override { g_heardQuit = true; }

private:
    int _frames = 0;
};
}  // namespace

TEST(QuitSignal, EndsTheHeadlessLoopAsAQuitAndFlushesPrefs) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        TempDir data;
        Prefs::Open(data.path);
        g_signal = sig;
        g_heardQuit = false;
        long frames = 0;
        int code = -1;
        {
            Runtime runtime(std::make_unique<HeadlessBackend>());
            SceneManager::Register("QuitSignalScene", [](Scene& s) {
                s.CreateObject("Probe").AddComponent<SignalOnThirdFrame>();
            });
            SceneManager::LoadScene("QuitSignalScene");
            SceneManager::ApplyPendingLoad();
            code = runtime.Run(600, 1.0f / 60);
            frames = runtime.frames();
        }
        EXPECT_EQ(code, 0);
        EXPECT_LT(frames, 10) << "the signal did not stop the loop";
        EXPECT_TRUE(g_heardQuit);
        EXPECT_NE(ReadAll(data / Prefs::kFileName).find("\"unsaved\": 7"), std::string::npos)
            << ReadAll(data / Prefs::kFileName);
        Prefs::Close();
    }
}

namespace {
// Starts the game on a fresh data folder, waits until its first scene is up, signals it and returns
// how it ended (exit status, or 128 + signal; -1 when it did not end within 20 s).
int SignalTheGame(const std::vector<std::string>& args, int sig, const TempDir& data) {
    std::vector<std::string> all = {SHELFMATCH_BINARY, "--data-dir", data.path};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // No leak check at the child's exit in sanitizer builds: the GL driver leaks as it unloads, and the
    // exit status is what this test reads.
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen",
                                    "GALLIUM_DRIVER=llvmpipe", "ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);  // the first of a name wins
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, (data / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (spawned != 0) return -2;
    using namespace std::chrono;
    auto until = steady_clock::now() + seconds(20);
    while (ReadAll(data / "shelfmatch.log").find("Scene loaded") == std::string::npos &&
           steady_clock::now() < until)
        std::this_thread::sleep_for(milliseconds(50));
    std::this_thread::sleep_for(milliseconds(300));  // a few frames into play
    ::kill(pid, sig);
    int status = 0;
    until = steady_clock::now() + seconds(20);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

TEST(QuitSignal, TheGameQuitsCleanlyOnTermAndInterrupt) {
    struct Case {
        std::vector<std::string> args;
        int sig;
    };
    const Case cases[] = {
        {{"--headless"}, SIGTERM},
        {{"--headless"}, SIGINT},
        {{"--size", "270x585"}, SIGTERM},  // a window on SDL's offscreen driver
        {{"--size", "270x585"}, SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + std::to_string(c.sig));
        TempDir data;
        const int code = SignalTheGame(c.args, c.sig, data);
        const std::string err = ReadAll(data / "stderr");
        if (c.args[0] != "--headless" && err.find("no display available") != std::string::npos) continue;
        EXPECT_EQ(code, 0) << err;
        // The game stores its first values at start; they are on disk when it has gone.
        EXPECT_NE(ReadAll(data / Prefs::kFileName).find("\"int\""), std::string::npos);
    }
}
