#include "engine/platform/Runtime.h"

#include <algorithm>
#include <exception>
#include <map>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Input.h"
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
void Runtime::SetSystemOrder(std::vector<std::string> names) { Order() = std::move(names); }

Runtime::Runtime(std::unique_ptr<Backend> backend) : _backend(std::move(backend)) {
    g_current = this;
    Time::Reset();
    Application::ResetQuit();
    Application::SetHeadless(_backend->IsHeadless());
    for (const auto& [name, make] : Factories())
        if (std::find(Order().begin(), Order().end(), name) == Order().end())
            throw std::logic_error("runtime system \"" + name + "\" is registered but has no place in the frame phases");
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

Runtime* Runtime::Current() { return g_current; }

void Runtime::Step(float dt) {
    Input::BeginFrame();
    _backend->PollEvents(*this);
    _backend->AdvanceClocks(dt);
    Time::AdvanceFrame(dt);
    ++_frames;

    if (Scene* scene = SceneManager::ActiveScene()) {
        for (auto& s : _systems) try { s->BeforeUpdate(*scene); } catch (...) { LogException("BeforeUpdate"); }

        const float fixed = Time::fixedDeltaTime();
        _fixedAccumulator += Time::deltaTime();
        int steps = 0;
        while (_fixedAccumulator >= fixed && steps < 5) {
            _fixedAccumulator -= fixed;
            ++steps;
            scene->RunFixedUpdate();
            for (auto& s : _systems) try { s->FixedStep(*scene, fixed); } catch (...) { LogException("FixedStep"); }
        }
        if (steps == 5) _fixedAccumulator = 0;  // do not spiral after a long stall

        scene->RunStartAndUpdate();
        scene->RunLateUpdate();
        for (auto& s : _systems) try { s->AfterLateUpdate(*scene); } catch (...) { LogException("AfterLateUpdate"); }
        if (!_backend->IsHeadless()) {
            for (auto& s : _systems) try { s->Render(*scene); } catch (...) { LogException("Render"); }
            _backend->Present();
        }
        for (auto& s : _systems) try { s->EndOfFrame(*scene); } catch (...) { LogException("EndOfFrame"); }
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
        float dt = fixedFrameTime > 0 ? fixedFrameTime : float(std::min(frameStart - last, 0.25));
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
    Application::SetFocused(focused);
    if (Scene* scene = SceneManager::ActiveScene()) {
        scene->BroadcastFocus(focused);
        scene->BroadcastPause(!focused);
    }
}

void Runtime::OnQuitRequested() { Application::Quit(0); }

}  // namespace Engine
