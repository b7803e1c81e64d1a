#pragma once
// A real game run on the headless backend for tests: fresh data folder, fixed seed, pointer events at
// screen points and the log captured line by line.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Fwd.h"
#include "engine/Fwd.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Runtime.h"

namespace TestSupport {

struct LogLine {
    Engine::LogLevel level;
    std::string text;
};

class GameHarness {
public:
    struct Options {
        int width = 1080;
        int height = 2340;
        unsigned seed = 12345;
        bool developmentBuild = false;
        // Simulated local date: 2024-03-05 10:00:00 UTC, zone UTC+0, unless set.
        long long utcStartTicks = 638452296000000000LL;
        int utcOffsetSeconds = 0;
        // Keep an existing data folder (to run the game again over what an earlier harness saved).
        std::string dataDir;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Before LoadScene: values the game will find in its preferences store.
    void SetPrefInt(const std::string& key, int value);
    void SetPrefString(const std::string& key, const std::string& value);
    // A deployment setting as the command line gives it ("autoplay" -> "1"); cleared again on destruction.
    void SetSetting(const std::string& key, const std::string& value);
    // A saved model at `level` with the other members as a fresh install would have them.
    void SaveModelAtLevel(int level);

    // Loads the scene and runs the frame in which it starts. Throws what the scene load throws.
    void LoadScene(const std::string& name);
    Engine::Scene& scene() const;
    // The root dependency context of the game scene (the entry component's), once it has started.
    Game::Core::Context& RootContext() const;
    template <class T>
    T* Get() const;  // an object of the root context by exact type

    void StepFrames(int frames, float frameTime = 1.0f / 60.0f);
    void StepSeconds(float seconds, float frameTime = 1.0f / 60.0f);

    // Pointer events at screen points (pixels, origin bottom-left), delivered at the next frame.
    void Press(glm::vec2 point);
    void Drag(glm::vec2 point);
    void Release(glm::vec2 point);
    // Where a world point shows on screen through the main camera (pixels, origin bottom-left).
    glm::vec2 ScreenPoint(glm::vec3 world) const;
    // Press, drag in `steps` frames and release, stepping frames in between.
    void DragGesture(glm::vec2 from, glm::vec2 to, int steps = 6);

    bool HasLine(std::string_view substring) const;
    // Index of the first line at or after `from` containing the substring, or -1.
    int FindLine(std::string_view substring, int from = 0) const;
    int CountLines(std::string_view substring) const;
    const std::vector<LogLine>& Lines() const { return _lines; }
    std::string Dump() const;  // every captured line, for failure messages
    void ClearLines() { _lines.clear(); }

    const std::string& DataDir() const { return _dataDir; }
    Engine::Runtime& runtime() { return *_runtime; }
    Engine::HeadlessBackend& backend() { return *_backend; }

private:
    Options _options;
    std::string _dataDir;
    bool _ownsDataDir = false;
    Engine::HeadlessBackend* _backend = nullptr;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::vector<LogLine> _lines;
    std::vector<std::string> _settings;
    int _sinkId = 0;
};

}  // namespace TestSupport

#include "core/Context.h"

template <class T>
T* TestSupport::GameHarness::Get() const {
    return RootContext().Get<T>();
}

namespace TestSupport {

// Small file and process helpers for tests.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
struct RunResult {
    int status;          // the exit status, or -1 when the command could not run
    std::string output;  // stdout and stderr together
};
RunResult Run(const std::string& command);

}  // namespace TestSupport
