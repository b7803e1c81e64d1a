/*
 * Each frame either moves the current gesture on, counts down a wait, or asks the registered
 * behaviours for the next action. A behaviour acts through the context, whose calls write back
 * into the player: a tap or drag presses the pointer at once, and later frames send the moves and
 * the release. The phase, the wait and the queued flag carry this state from frame to frame.
 * Behaviours have to be registered before a player is constructed, because the constructor builds
 * its list once.
 */
#include "bot/AutoPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "core/GameStartBehaviour.h"
#include "core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameView.h"

namespace Game::Bot {

namespace {
// Built on first use, so registrations made during static initialization work in whatever order
// they run. Equal orders keep their registration order.
std::multimap<int, AutoPlayer::Factory>& Registry() {
    static std::multimap<int, AutoPlayer::Factory> registry;
    return registry;
}
// With the default move time of 1.2 s, a drag lasts 0.72 s and the pause 0.48 s.
constexpr float kDragShare = 0.6f;  // of the move time; the rest is the pause before the next move
constexpr float kTapTime = 0.08f;   // seconds a tap is held
constexpr int kMinDragFrames = 4;   // a drag always moves over several frames
constexpr float kIdleRecheck = 0.25f;

const bool g_registered = [] {
    Engine::Runtime::RegisterSystem("Bot", [](Engine::Runtime&) { return std::make_unique<AutoPlayer>(); });
    return true;
}();
}  // namespace

void AutoPlayer::RegisterBehaviour(int order, Factory factory) {
    Registry().emplace(order, std::move(factory));
}

AutoPlayer::AutoPlayer() {
    for (auto& [order, make] : Registry()) _behaviours.push_back(make());
    _enabled = !Engine::Application::Setting("autoplay").empty();
    const std::string moveTime = Engine::Application::Setting("autoplay-move-time");
    // Text that is not a number gives 0 here, which SetMoveTime turns into the default.
    if (!moveTime.empty()) SetMoveTime(std::strtof(moveTime.c_str(), nullptr));
}

AutoPlayer::~AutoPlayer() = default;

AutoPlayer* AutoPlayer::Current() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime ? runtime->FindSystem<AutoPlayer>() : nullptr;
}

void AutoPlayer::SetEnabled(bool enabled) {
    // A gesture cut short still gets its release, so the pointer is not left pressed.
    if (_enabled && !enabled && _phase != Phase::Idle)
        Engine::Input::PushPointer(Engine::PointerPhase::Up, _to);
    _enabled = enabled;
    _phase = Phase::Idle;
    _wait = 0;
}

Core::Context* AutoPlayer::RootContext(Engine::Scene& scene) {
    // While no entry has been found, every call searches again; a found one is kept until the
    // scene changes.
    if (&scene != _scene || !_entry) {
        _scene = &scene;
        _entry = scene.FindObjectOfType<Game::Core::GameStartBehaviour>(true);
    }
    return _entry ? _entry->Context() : nullptr;
}

void AutoPlayer::BeforeUpdate(Engine::Scene& scene) {
    if (&scene != _scene) {
        _entry = nullptr;
        _phase = Phase::Idle;  // a scene load ends any gesture
    }
    // Runs even when the bot is off, so the cached scene and entry follow scene changes.
    Core::Context* root = RootContext(scene);
    if (!_enabled) return;
    const float dt = Engine::Time::unscaledDeltaTime();
    if (_phase != Phase::Idle) {
        Advance(dt);
        return;
    }
    if (_wait > 0) {
        _wait -= dt;
        return;
    }
    AutoPlayContext context(*this, scene, root);
    _queued = false;
    for (auto& behaviour : _behaviours)
        if (behaviour->Decide(context)) break;
    if (!_queued) _wait = kIdleRecheck;
}

void AutoPlayer::StartGesture(glm::vec2 from, glm::vec2 to, float duration) {
    _from = from;
    _to = to;
    _duration = duration;
    _elapsed = 0;
    _dragFrames = 0;
    _phase = Phase::Pressing;
    _queued = true;
    ++_gestures;
    Engine::Input::PushPointer(Engine::PointerPhase::Down, from);
}

void AutoPlayer::Advance(float dt) {
    _elapsed += dt;
    _phase = Phase::Dragging;
    const bool tap = _from == _to;
    // A drag ends only when both its time and its frames are used up: at 0.5 s a frame, a 0.72 s
    // drag still sends four moves and releases on the fifth frame.
    if (_elapsed < _duration || (!tap && _dragFrames < kMinDragFrames)) {
        if (tap) return;
        const float t = std::clamp(_elapsed / _duration, 0.0f, 1.0f);
        // Slow at both ends: a quarter of the time covers about 0.16 of the way.
        const float eased = t * t * (3.0f - 2.0f * t);
        Engine::Input::PushPointer(Engine::PointerPhase::Move, _from + (_to - _from) * eased);
        ++_dragFrames;
        return;
    }
    if (!tap) Engine::Input::PushPointer(Engine::PointerPhase::Move, _to);
    Engine::Input::PushPointer(Engine::PointerPhase::Up, _to);
    _phase = Phase::Idle;
    _wait = _moveTime * (1.0f - kDragShare);
}

bool AutoPlayContext::ScreenPoint(const glm::vec3& world, glm::vec2& screen) const {
    auto* gameView = Find<Gameplay::GameView>();
    Engine::Camera* camera = gameView && gameView->Camera ? gameView->Camera : Engine::Camera::main();
    if (!camera) return false;
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    if (p.z <= 0) return false;  // behind the camera
    screen = glm::vec2(p.x, p.y);
    return true;
}

void AutoPlayContext::Tap(glm::vec2 point) {
    _player.StartGesture(point, point, kTapTime);
}

void AutoPlayContext::Drag(glm::vec2 from, glm::vec2 to) {
    _player.StartGesture(from, to, _player._moveTime * kDragShare);
}

void AutoPlayContext::Wait(float seconds) {
    _player._wait = seconds;
    // Counts as acting; otherwise BeforeUpdate would replace this wait with the idle recheck.
    _player._queued = true;
}

void AutoPlayContext::Log(std::string_view line) const {
    Game::Core::Log::Info("AutoPlayer: " + std::string(line));
}

float AutoPlayContext::MoveTime() const {
    return _player._moveTime;
}

}  // namespace Game::Bot
