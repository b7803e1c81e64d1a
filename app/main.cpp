// shelfmatch: command line, backend choice and the first scene.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "CommandLine.h"
#include "CompositionRoot.h"
#include "RunRecording.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataLocation.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Random.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace fs = std::filesystem;

namespace App {
// Sub-commands that work on the data folder without starting the game ("prefs ...").
int RunSubcommand(const ParsedCommandLine& cl, const std::string& dataDir);
// "balance ...": has options of its own, so it is dispatched before the game's command line is read.
int RunBalance(int argc, char** argv);
}  // namespace App

namespace {

// Picks the folder used when --data-dir is absent. A variable that is set but empty counts as
// unset, otherwise the path would begin at the root, as "/shelfmatch". With neither variable the
// folder is relative to the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/shelfmatch";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/shelfmatch";
    return "./shelfmatch-data";
}

}  // namespace

// Runs the start-up steps in dependency order and turns each failure into an exit status: 2 for a
// command line that cannot be used, 1 when the data folder, game data, display, recording or first
// scene fails.
int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "balance") return App::RunBalance(argc, argv);
    App::ParsedCommandLine cl;
    try {
        cl = App::ParseCommandLine(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "shelfmatch: %s (see --help)\n", e.what());
        return 2;
    }
    auto has = [&](const char* k) { return cl.values.count(k) > 0; };
    // Returns a copy, not a reference, because the fallback is often a temporary that ends with
    // the calling statement. Both lambdas capture cl by reference, so they see the options a
    // replay rewrites later.
    auto get = [&](const char* k, const std::string& fallback) {
        auto it = cl.values.find(k);
        return it == cl.values.end() ? fallback : it->second;
    };
    if (has("help")) {
        std::fputs(App::HelpText().c_str(), stdout);
        return 0;
    }
    if (has("version")) {
        std::printf("shelfmatch %s\n", Engine::Application::version().c_str());
        return 0;
    }
    // A replay brings its recording's screen size, so the size is read after the recording is prepared.
    App::RunRecording recording;
    if (int code = recording.Prepare(cl); code >= 0) return code;
    // Both stay 0 without --size, which the backend choice below relies on.
    int width = 0, height = 0;
    if (has("size") && !App::ParseSize(get("size", ""), width, height)) {
        std::fprintf(stderr, "shelfmatch: bad value for --size: '%s' (see --help)\n",
                     get("size", "").c_str());
        return 2;
    }

    std::string dataDir = get("data-dir", DefaultDataDir());
    std::error_code ec;
    // A folder that already exists is not an error here. The error_code form reports failure
    // without throwing, as no handler surrounds this call.
    fs::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "shelfmatch: cannot create data folder %s: %s\n", dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    Engine::Application::SetPersistentDataPath(dataDir);
    // Sub-commands leave here, after the data path is set but before the log, the random generator
    // or a backend is touched.
    if (!cl.positional.empty()) return App::RunSubcommand(cl, dataDir);

    for (auto& [k, v] : cl.values) Engine::Application::SetSetting(k, v);
    Engine::Application::SetDevelopmentBuild(has("debug"));
    // Without --seed the clock in whole seconds is used, so two runs started within the same
    // second get the same seed.
    Engine::Random::InitState(has("seed") ? uint32_t(App::IntOption(cl, "seed", 0))
                                          : uint32_t(std::time(nullptr)));
    // The log lies inside the data folder, so this has to follow its creation.
    Engine::EngineLog::SetFile(dataDir + "/shelfmatch.log");
    // Installed, copied or run from the build: the data sits relative to the binary or in the source tree.
    if (std::string error; !Engine::DataLocation::Locate("GameConfig.json", error)) {
        Engine::EngineLog::Write(Engine::LogLevel::Error, error);
        Engine::EngineLog::SetFile("");
        return 1;
    }

    const bool headless = has("headless");
    std::unique_ptr<Engine::Backend> backend;
    try {
        if (headless) {
            Engine::HeadlessBackend::Options o;
            // Without a size the headless backend keeps its own default dimensions, while the
            // windowed one below is handed the zeros.
            if (width) {
                o.width = width;
                o.height = height;
            }
            backend = std::make_unique<Engine::HeadlessBackend>(o);
        } else {
            Engine::SdlBackend::Options o;
            o.width = width;
            o.height = height;
            backend = std::make_unique<Engine::SdlBackend>(o);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr,
                     "shelfmatch: no display available (%s); run with --headless to play without a window\n",
                     e.what());
        return 1;
    }

    App::ComposeGame();
    // The runtime takes over the backend; the local pointer is null from here on.
    Engine::Runtime runtime(std::move(backend));
    if (!recording.Attach(runtime, cl)) return 1;
    Engine::SceneManager::SetBuildOrder(App::SceneBuildOrder());
    std::string first = get("scene", "");
    // The scene comes from --scene, else the first of the build order, else "Gameplay". Calling
    // front() on an empty order would be undefined, hence the check.
    if (first.empty())
        first = Engine::SceneManager::BuildOrder().empty() ? "Gameplay"
                                                           : Engine::SceneManager::BuildOrder().front();
    Engine::SceneManager::LoadScene(first);
    try {
        // The load is applied here, ahead of the frame loop, so that an exception from the first
        // scene becomes a log line and status 1.
        Engine::SceneManager::ApplyPendingLoad();
    } catch (const std::exception& e) {
        Engine::EngineLog::Write(Engine::LogLevel::Error, std::string("cannot start: ") + e.what());
        return 1;
    }

    long frames = long(App::IntOption(cl, "frames", 0));
    // Headless runs default to a fixed step of 1/60 second, while windowed runs pass 0;
    // --frame-time overrides either.
    float frameTime = float(App::FloatOption(cl, "frame-time", headless ? 1.0 / 60.0 : 0.0));
    // Run is an argument, so the whole game plays before Finish starts. Finish receives its status
    // and decides the final one.
    int code = recording.Finish(runtime, runtime.Run(frames, frameTime));
    Engine::EngineLog::SetFile("");
    return code;
}
