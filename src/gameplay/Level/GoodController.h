#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "core/Fwd.h"
#include "core/IDisposable.h"
#include "core/StateManager.h"
#include "engine/ui/PointerEventData.h"
#include "gameplay/Level/Fwd.h"
#include "gameplay/Level/GoodFollowTouch.h"
#include "gameplay/Level/GoodMoveToPosition.h"
#include "gameplay/Level/GoodState.h"

namespace Game::Level {

// Moves one good from the touch that picks it until it has arrived in a slot. Its states are injected
// from a child context holding this controller, so they reach it and the caller's collaborators. One
// controller serves every move of a level (Take starts the next), so a move in steady play allocates
// nothing: the context, the state machine and both states are made once.
class GoodController : public Core::IDisposable {
public:
    GoodController(GoodView* view, const Core::Context& context);
    // The good of the next move; the previous move must have been disposed.
    void Take(GoodView* view) { _view = view; }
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
    std::unique_ptr<Core::Context> _context;
    std::unique_ptr<Core::Injector> _injector;
    std::unique_ptr<Core::StateManager<GoodState>> _stateManager;
    GoodFollowTouch _followTouch;
    GoodMoveToPosition _moveToPosition;
};

}  // namespace Game::Level
