#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "core/IDisposable.h"
#include "core/StateManager.h"
#include "engine/ui/PointerEventData.h"
#include "gameplay/Level/GoodState.h"

namespace Injection {
class Context;
class Injector;
}  // namespace Injection

namespace Game::Level {

class GoodView;

// Moves one good from the touch that picks it until it has arrived in a slot. Its states are injected
// from a child context holding this controller, so they reach it and the caller's collaborators.
class GoodController : public IDisposable {
public:
    GoodController(GoodView* view, const Injection::Context& context);
    ~GoodController() override;
    GoodController(const GoodController&) = delete;
    GoodController& operator=(const GoodController&) = delete;

    GoodView* View() const { return _view; }
    GoodState* State() const { return _stateManager->Current(); }

    void FollowTouch(const Engine::PointerEventData& eventData);
    void MoveToPosition(const glm::vec3& position, float duration);
    // Leaves the current state, which ends its per-frame work.
    void Dispose() override;

private:
    GoodView* _view;
    std::unique_ptr<Injection::Context> _context;
    std::unique_ptr<Injection::Injector> _injector;
    std::unique_ptr<::Core::StateManager<GoodState>> _stateManager;
};

}  // namespace Game::Level
