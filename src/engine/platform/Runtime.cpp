#include "engine/platform/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Input.h"
#include "engine/platform/Replay.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneManager.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebPlatform.h"
#endif

namespace Engine {
namespace {
Runtime* g_current = nullptr;
std::multimap<std::string, Runtime::SystemFactory>& Factories() {
    static std::multimap<std::string, Runtime::SystemFactory> f;
    return f;
}
std::vector<std::string>& Order() {
    static std::vector<std::string> order;
    return order;
}
void LogException(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        EngineLog::Write(LogLevel::Exception, std::string(where) + ": " + e.what());
    } catch (...) {
        EngineLog::Write(LogLevel::Exception, std::string(where) + ": unknown exception");
    }
}
}  // namespace

void Runtime::RegisterSystem(std::string name, SystemFactory factory) {
    Factories().emplace(std::move(name), std::move(factory));
}
void Runtime::SetSystemOrder(std::vector<std::string> names) {
    Order() = std::move(names);
}

Runtime::Runtime(std::unique_ptr<Backend> backend) : _backend(std::move(backend)) {
    g_current = this;
    Time::Reset();
    Application::ResetQuit();
    Application::SetHeadless(_backend->IsHeadless());
    _uptimeOrigin = _backend->NowSeconds();
    for (const auto& [name, make] : Factories())
        if (std::find(Order().begin(), Order().end(), name) == Order().end())
            throw std::logic_error("runtime system \"" + name +
                                   "\" is registered but has no place in the frame phases");
    for (const std::string& name : Order()) {
        auto [first, last] = Factories().equal_range(name);
        for (auto it = first; it != last; ++it)
            if (auto s = it->second(*this)) _systems.push_back(std::move(s));
    }
}

Runtime::~Runtime() {
    SceneManager::UnloadAll();
    _systems.clear();
    if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::Current() {
    return g_current;
}

void Runtime::Step(float dt) {
    const long frame = _frames + 1;
    Replay::SetFrame(frame);
    ReplayRecorder* recorder = Replay::Recorder();
    ReplayPlayer* player = Replay::Player();
    if (recorder) recorder->BeginFrame(frame, dt);
    if (player) player->CheckMissed(frame);
    Input::BeginFrame();
    _backend->PollEvents(*this);
    if (player) player->DeliverInput(frame, *this);
    if (recorder) recorder->AfterInput(Screen::width(), Screen::height());
    _backend->AdvanceClocks(dt);
    if (player)
        player->ApplyClocks(frame);
    else
        FollowWallClock();
    Time::AdvanceFrame(dt);
    ++_frames;

    if (Scene* scene = SceneManager::ActiveScene()) {
        for (auto& s : _systems) try {
                s->BeforeUpdate(*scene);
            } catch (...) {
                LogException("BeforeUpdate");
            }

        const float fixed = Time::fixedDeltaTime();
        _fixedAccumulator += Time::deltaTime();
        int steps = 0;
        while (_fixedAccumulator >= fixed && steps < 5) {
            _fixedAccumulator -= fixed;
            ++steps;
            scene->RunFixedUpdate();
            for (auto& s : _systems) try {
                    s->FixedStep(*scene, fixed);
                } catch (...) {
                    LogException("FixedStep");
                }
        }
        if (steps == 5) _fixedAccumulator = 0;  // do not spiral after a long stall

        scene->RunStartAndUpdate();
        scene->RunLateUpdate();
        for (auto& s : _systems) try {
                s->AfterLateUpdate(*scene);
            } catch (...) {
                LogException("AfterLateUpdate");
            }
        // A scene that asked for another during this frame (the splash that skips its notice) would
        // be shown for one frame only: drawing it costs a full frame before the next screen appears.
        bool draw = !_backend->IsHeadless();
        if (draw && SceneManager::HasPendingLoad())
            draw = std::any_of(_systems.begin(), _systems.end(),
                               [](const auto& s) { return s->NeedsFrameDrawn(); });
        if (draw) {
            for (auto& s : _systems) try {
                    s->Render(*scene);
                } catch (...) {
                    LogException("Render");
                }
            _backend->Present();
        }
        for (auto& s : _systems) try {
                s->EndOfFrame(*scene);
            } catch (...) {
                LogException("EndOfFrame");
            }
        scene->RunEndOfFrame();
    }
    if (SceneManager::HasPendingLoad()) {
        try {
            SceneManager::ApplyPendingLoad();
        } catch (...) {
            LogException("Scene load");
            Application::Quit(1);
        }
    }
}

// A window's frames vary in length. The game steps by a steady duration -- the mean frame since the last
// change, in tenths of a millisecond -- and changes it only when the game's time has drifted two frames'
// worth from the real time: play stays smooth, and a recording of the run needs a line only at those
// changes. A stall longer than a quarter second is not made up.
float Runtime::FrameTimer::Next(double realDelta) {
    realDelta = std::clamp(realDelta, 0.0, 0.25);
    real += realDelta;
    ++framesSince;
    auto quantise = [](double s) { return float(std::round(s * 10000.0) / 10000.0); };
    float dt = current;
    const double drift = real - (game + dt);  // > 0: the game is behind
    if (current <= 0 || std::abs(drift) > std::max(2.0 * current, 0.008)) {
        current = quantise(std::clamp((real - realMark) / framesSince, 0.001, 0.25));
        realMark = real;
        framesSince = 0;
        // Behind: catch up at once (as a long frame would); ahead: slow down, never below half a frame.
        dt = quantise(std::clamp(double(current) + drift, 0.5 * current, 0.25));
    }
    game += dt;
    return dt;
}

void Runtime::FollowWallClock() {
    SimulatedClockSource* sim = _backend->WallFollowingClock();
    if (!sim || sim != &Clocks::Source()) return;  // a test's own clock stays as it is set
    // The game's clocks advance by frame durations; when they fall behind or run ahead of the machine's
    // by more than two seconds (a long stall, a suspended machine, a clock set by hand) they jump to it.
    const int64_t utc = Clocks::SystemUtcNowTicks();
    const int32_t offset = Clocks::SystemUtcOffsetSeconds();
    const int64_t uptimeMs = int64_t((_backend->NowSeconds() - _uptimeOrigin) * 1000.0);
    const int64_t slackTicks = 2 * DateTime::kTicksPerSecond;
    if (std::llabs(sim->UtcNowTicks() - utc) <= slackTicks &&
        std::llabs(sim->TickCountMs() - uptimeMs) <= 2000 && sim->UtcOffsetSeconds() == offset)
        return;
    sim->SetUtcNowTicks(utc);
    sim->SetUtcOffsetSeconds(offset);
    sim->SetUptimeMs(uptimeMs);
    if (auto* recorder = Replay::Recorder()) recorder->Clock(utc, offset, uptimeMs);
}

int Runtime::Run(long maxFrames, float fixedFrameTime) {
    double last = _backend->NowSeconds();
#ifdef __EMSCRIPTEN__
    // The browser calls us once per display frame; blocking here would freeze the page.
    // A fixed frame time (the browser test's setting) moves the clocks by frames as well, so a slow
    // software renderer plays the same game as a fast one instead of running out the level's clock.
    SimulatedClockSource* simulated = nullptr;
    if (fixedFrameTime > 0) {
        auto clock = std::make_unique<SimulatedClockSource>(
            Clocks::SystemUtcNowTicks(), Clocks::SystemUtcOffsetSeconds(), Clocks::Source().TickCountMs());
        simulated = clock.get();
        Clocks::SetSource(std::move(clock));
    }
    Web::RunLoop(
        [=, this]() mutable {
            if (Application::isQuitRequested() || (maxFrames != 0 && _frames >= maxFrames)) return false;
            double now = _backend->NowSeconds();
            float dt = fixedFrameTime > 0 ? fixedFrameTime : float(std::min(now - last, 0.25));
            if (simulated) simulated->Advance(dt);
            Step(dt);
            last = now;
            return true;
        },
        [this] { return Finish(); });
#endif
    while (!Application::isQuitRequested() && (maxFrames == 0 || _frames < maxFrames)) {
        double frameStart = _backend->NowSeconds();
        float dt;
        if (ReplayPlayer* player = Replay::Player())
            dt = player->DeltaFor(_frames + 1);
        else if (fixedFrameTime > 0)
            dt = fixedFrameTime;
        else
            dt = _frameTimer.Next(frameStart - last);
        last = frameStart;
        Step(dt);
        int fps = Application::targetFrameRate();
        if (!_backend->IsHeadless() && fps > 0) {
            double budget = 1.0 / fps;
            double spent = _backend->NowSeconds() - frameStart;
            if (spent < budget) _backend->Sleep(budget - spent);
        }
    }
    return Finish();
}

int Runtime::Finish() {
    if (beforeShutdown) beforeShutdown();
    if (Scene* scene = SceneManager::ActiveScene()) scene->BroadcastQuit();
    return Application::exitCode();
}

void Runtime::OnFocusChanged(bool focused) {
    if (Application::isFocused() == focused) return;
    if (auto* recorder = Replay::Recorder()) recorder->Focus(focused);
    Application::SetFocused(focused);
    if (Scene* scene = SceneManager::ActiveScene()) {
        scene->BroadcastFocus(focused);
        scene->BroadcastPause(!focused);
    }
}

void Runtime::OnQuitRequested() {
    if (auto* recorder = Replay::Recorder()) recorder->Quit();
    Application::Quit(0);
}

}  // namespace Engine
