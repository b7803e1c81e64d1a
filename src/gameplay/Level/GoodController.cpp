#include "gameplay/Level/GoodController.h"

#include "core/Context.h"
#include "core/Injector.h"

namespace Game::Level {

GoodController::GoodController(GoodView* view, const Core::Context& context)
    : _view(view),
      _context(std::make_unique<Core::Context>(context)),
      _injector(std::make_unique<Core::Injector>(_context.get())),
      _stateManager(std::make_unique<Core::StateManager<GoodState>>()),
      _followTouch(Engine::PointerEventData{}),
      _moveToPosition(glm::vec3(0.0f), 0.0f) {
    _context->Install({this, _injector.get()});
    _injector->Inject(_stateManager.get());
}

GoodController::~GoodController() = default;

// The states are the controller's own: injected on each entry like a state switched to by type, and
// set afresh for the move.
void GoodController::FollowTouch(const Engine::PointerEventData& eventData) {
    _followTouch.Restart(eventData);
    _injector->Inject(&_followTouch);
    _stateManager->SetCurrent(&_followTouch);
}

void GoodController::MoveToPosition(const glm::vec3& position, float duration) {
    _moveToPosition.Restart(position, duration);
    _injector->Inject(&_moveToPosition);
    _stateManager->SetCurrent(&_moveToPosition);
}

void GoodController::Dispose() {
    _stateManager->Dispose();
}

}  // namespace Game::Level
