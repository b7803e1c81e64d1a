#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "bot/AutoPlayBehaviour.h"
#include "core/Fwd.h"
#include "engine/platform/Runtime.h"

namespace Game::Bot {

// A bot that plays like a player: it looks at the screen's state, decides with its behaviours, and
// moves a simulated finger (press, drag over several frames, release) by feeding pointer events into
// the engine's input, so the event system and the touch surface see exactly what a real finger gives.
// It runs before the event system in every frame, on either backend. Off unless the "autoplay"
// setting is given; "autoplay-move-time" sets the seconds per move (default 1.2).
class AutoPlayer : public Engine::RuntimeSystem {
public:
    using Factory = std::function<std::unique_ptr<AutoPlayBehaviour>()>;
    static constexpr float kDefaultMoveTime = 1.2f;

    // Behaviours of every bot, asked in ascending order (moves on the board use 100).
    static void RegisterBehaviour(int order, Factory factory);

    AutoPlayer();
    ~AutoPlayer() override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    float MoveTime() const { return _moveTime; }
    void SetMoveTime(float seconds) { _moveTime = seconds > 0 ? seconds : kDefaultMoveTime; }
    long Gestures() const { return _gestures; }
    bool Busy() const { return _phase != Phase::Idle; }
    const std::vector<std::unique_ptr<AutoPlayBehaviour>>& Behaviours() const { return _behaviours; }
    // The bot of the running runtime, or nullptr.
    static AutoPlayer* Current();

    void BeforeUpdate(Engine::Scene& scene) override;

private:
    friend class AutoPlayContext;
    enum class Phase { Idle, Pressing, Dragging };

    void StartGesture(glm::vec2 from, glm::vec2 to, float duration);
    void Advance(float dt);
    Core::Context* RootContext(Engine::Scene& scene);

    std::vector<std::unique_ptr<AutoPlayBehaviour>> _behaviours;
    bool _enabled = false;
    float _moveTime = kDefaultMoveTime;
    float _wait = 0;  // seconds before the next decision
    Phase _phase = Phase::Idle;
    glm::vec2 _from{0.0f}, _to{0.0f};
    float _duration = 0, _elapsed = 0;
    int _dragFrames = 0;
    long _gestures = 0;
    bool _queued = false;  // a behaviour acted during the current decision
    Engine::Scene* _scene = nullptr;
    Game::Core::GameStartBehaviour* _entry = nullptr;
};

}  // namespace Game::Bot
