#include "support/GameHarness.h"

#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/GameStartBehaviour.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/Domain/GameModel.h"
#include "publisher/LocalizationManager.h"
using namespace Game::Publishing;

namespace fs = std::filesystem;

namespace TestSupport {
namespace {
std::string MakeTempDir() {
    static std::atomic<int> counter{0};
    fs::path base = fs::temp_directory_path() /
                    ("shelfmatch-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(base);
    fs::create_directories(base);
    return base.string();
}
}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : _options(std::move(options)) {
    _ownsDataDir = _options.dataDir.empty();
    _dataDir = _ownsDataDir ? MakeTempDir() : _options.dataDir;
    fs::create_directories(_dataDir);
    _sinkId = Engine::EngineLog::AddSink([this](Engine::LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });

    Engine::Application::SetPersistentDataPath(_dataDir);
    Engine::Application::SetDevelopmentBuild(_options.developmentBuild);
    Engine::Application::ResetQuit();
    Engine::Random::InitState(_options.seed);
    Engine::Prefs::Open(_dataDir);
    // The screens' tests read English texts; a start through the health scene sets the channel's
    // language itself. The texts of an earlier harness are forgotten.
    Engine::Prefs::SetString("lang", "en");
    LocalizationManager::ResetInstance();

    Engine::HeadlessBackend::Options o;
    o.width = _options.width;
    o.height = _options.height;
    o.utcStartTicks = _options.utcStartTicks;
    o.utcOffsetSeconds = _options.utcOffsetSeconds;
    auto backend = std::make_unique<Engine::HeadlessBackend>(o);
    _backend = backend.get();
    _runtime = std::make_unique<Engine::Runtime>(std::move(backend));
}

GameHarness::~GameHarness() {
    Engine::SceneManager::UnloadAll();
    _runtime.reset();
    Engine::Resources::UnloadAll();
    Engine::Prefs::Close();
    for (auto& key : _settings) Engine::Application::SetSetting(key, "");
    Engine::Application::SetDevelopmentBuild(false);
    Engine::Application::ResetQuit();
    Engine::EngineLog::RemoveSink(_sinkId);
    if (_ownsDataDir) {
        std::error_code ec;
        fs::remove_all(_dataDir, ec);
    }
}

void GameHarness::SetPrefInt(const std::string& key, int value) {
    Engine::Prefs::SetInt(key, value);
    Engine::Prefs::Save();
}

void GameHarness::SetPrefString(const std::string& key, const std::string& value) {
    Engine::Prefs::SetString(key, value);
    Engine::Prefs::Save();
}

void GameHarness::SetSetting(const std::string& key, const std::string& value) {
    Engine::Application::SetSetting(key, value);
    _settings.push_back(key);
}

void GameHarness::SaveModelAtLevel(int level) {
    Game::Domain::GameModel model;
    model.Level = level;
    model.IsVibration = true;
    SetPrefString(Game::Domain::GameModel::_gameModelKey, model.ToJson());
}

void GameHarness::LoadScene(const std::string& name) {
    Engine::SceneManager::LoadScene(name);
    Engine::SceneManager::ApplyPendingLoad();
    StepFrames(1);
}

Engine::Scene& GameHarness::scene() const {
    Engine::Scene* s = Engine::SceneManager::ActiveScene();
    if (!s) throw std::logic_error("GameHarness: no scene loaded");
    return *s;
}

Game::Core::Context& GameHarness::RootContext() const {
    Game::Core::GameStartBehaviour* entry = scene().FindObjectOfType<Game::Core::GameStartBehaviour>(true);
    if (!entry || !entry->Context())
        throw std::logic_error("GameHarness: the scene has no started entry component");
    return *entry->Context();
}

void GameHarness::StepFrames(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) _runtime->Step(frameTime);
}

void GameHarness::StepSeconds(float seconds, float frameTime) {
    int frames = int(seconds / frameTime + 0.5f);
    StepFrames(frames < 1 ? 1 : frames, frameTime);
}

void GameHarness::Press(glm::vec2 point) {
    _backend->Press(point);
}
void GameHarness::Drag(glm::vec2 point) {
    _backend->Drag(point);
}
void GameHarness::Release(glm::vec2 point) {
    _backend->Release(point);
}

glm::vec2 GameHarness::ScreenPoint(glm::vec3 world) const {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) throw std::logic_error("GameHarness: the scene has no main camera");
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void GameHarness::DragGesture(glm::vec2 from, glm::vec2 to, int steps) {
    Press(from);
    StepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        Drag(from + (to - from) * (float(i) / float(steps)));
        StepFrames(1);
    }
    Release(to);
    StepFrames(1);
}

int GameHarness::FindLine(std::string_view substring, int from) const {
    for (size_t i = size_t(from < 0 ? 0 : from); i < _lines.size(); ++i)
        if (_lines[i].text.find(substring) != std::string::npos) return int(i);
    return -1;
}

bool GameHarness::HasLine(std::string_view substring) const {
    return FindLine(substring) >= 0;
}

int GameHarness::CountLines(std::string_view substring) const {
    int n = 0;
    for (auto& l : _lines) n += l.text.find(substring) != std::string::npos;
    return n;
}

std::string GameHarness::Dump() const {
    std::ostringstream out;
    for (auto& l : _lines) out << "[" << Engine::LogLevelName(l.level) << "] " << l.text << "\n";
    return out.str();
}

}  // namespace TestSupport

namespace TestSupport {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

RunResult Run(const std::string& command) {
    RunResult result{-1, ""};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace TestSupport
