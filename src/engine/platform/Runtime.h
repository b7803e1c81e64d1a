#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "engine/backend/Backend.h"

namespace Engine {

// An engine module that takes part in every frame (event system, physics, layout, drawing).
// Systems register a factory under a name at static-initialisation time; the program's composition root
// names the order in which the runtime creates them and calls them in every phase.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void BeforeUpdate(Scene&) {}      // input has been polled; before Start/Update
    virtual void FixedStep(Scene&, float) {}  // after the scene's FixedUpdate, once per fixed step
    virtual void AfterLateUpdate(Scene&) {}   // after LateUpdate (layout, transforms settle)
    virtual void Render(Scene&) {}            // drawing; never called on the headless backend
    // A frame whose scene is about to be replaced is not drawn, unless a system needs its picture.
    virtual bool NeedsFrameDrawn() const { return false; }
    virtual void EndOfFrame(Scene&) {}  // after drawing, before deferred destruction
};

// Owns the backend and drives frames: poll input, advance clocks, fixed steps, Update, LateUpdate,
// drawing, deferred destruction, then a pending scene load.
class Runtime {
public:
    using SystemFactory = std::function<std::unique_ptr<RuntimeSystem>(Runtime&)>;
    static void RegisterSystem(std::string name, SystemFactory factory);
    // The systems in the order they run in every phase. A registered system left out of it is an error
    // when a runtime starts; a named one nobody registered is skipped (a program without the bot).
    static void SetSystemOrder(std::vector<std::string> names);

    explicit Runtime(std::unique_ptr<Backend> backend);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    Backend& backend() { return *_backend; }
    template <class T>
    T* FindSystem() const {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame of the given unscaled duration (seconds).
    void Step(float unscaledDelta);
    // The real loop: steps frames on the backend's clock, paced to the target frame rate, until quit
    // or until maxFrames frames have run (0 = no limit). Returns the exit code.
    int Run(long maxFrames = 0, float fixedFrameTime = 0.0f);
    long frames() const { return _frames; }

    // Backend use.
    void OnFocusChanged(bool focused);
    void OnQuitRequested();

    // Called once after the last frame, before the scene is torn down.
    std::function<void()> beforeShutdown;

private:
    int Finish();  // after the last frame: shutdown hooks, quit broadcast; returns the exit code
    struct FrameTimer {
        double real = 0, game = 0, realMark = 0;
        long framesSince = 0;
        float current = 0;
        float Next(double realDelta);
    };
    void FollowWallClock();

    std::unique_ptr<Backend> _backend;
    FrameTimer _frameTimer;
    double _uptimeOrigin = 0;
    std::vector<std::unique_ptr<RuntimeSystem>> _systems;
    float _fixedAccumulator = 0;
    long _frames = 0;
};

}  // namespace Engine
