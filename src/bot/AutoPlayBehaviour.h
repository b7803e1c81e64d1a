#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "bot/Fwd.h"
#include "core/Context.h"
#include "engine/Fwd.h"

namespace Game::Bot {

// What a behaviour of the bot may look at and do during one decision. Everything it does goes through
// pointer gestures at screen points, exactly like a player's finger.
class AutoPlayContext {
public:
    AutoPlayContext(AutoPlayer& player, Engine::Scene& scene, Core::Context* root)
        : _player(player), _scene(scene), _root(root) {}

    Engine::Scene& Scene() const { return _scene; }
    // The game's root context, or nullptr before the game has started.
    Core::Context* Root() const { return _root; }
    // An object of the root context by exact type, or nullptr.
    template <class T>
    T* Find() const {
        return _root && _root->Contains<T>() ? _root->Get<T>() : nullptr;
    }
    // Where a world point appears on the screen (pixels, origin bottom-left); false without a camera.
    bool ScreenPoint(const glm::vec3& world, glm::vec2& screen) const;

    // Queue one gesture (only one per decision): a tap, or a press-drag-release taking the drag part
    // of the move time.
    void Tap(glm::vec2 point);
    void Drag(glm::vec2 from, glm::vec2 to);
    // Nothing to do right now; ask again after `seconds`.
    void Wait(float seconds);
    void Log(std::string_view line) const;

    float MoveTime() const;

private:
    AutoPlayer& _player;
    Engine::Scene& _scene;
    Core::Context* _root;
};

// One thing the bot knows how to do (play a move, press a screen's button, follow the tutorial hand).
// Behaviours are asked in order at every decision; the first that acts (queues a gesture or a wait)
// ends the decision.
class AutoPlayBehaviour {
public:
    virtual ~AutoPlayBehaviour() = default;
    virtual std::string_view Name() const = 0;
    // Returns true when it acted through the context.
    virtual bool Decide(AutoPlayContext& context) = 0;
};

}  // namespace Game::Bot
