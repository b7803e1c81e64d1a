#include "gameplay/Level/GoodController.h"

#include "core/Context.h"
#include "core/Injector.h"
#include "gameplay/Level/GoodFollowTouch.h"
#include "gameplay/Level/GoodMoveToPosition.h"

namespace Game::Level {

GoodController::GoodController(GoodView* view, const Injection::Context& context)
    : _view(view),
      _context(std::make_unique<Injection::Context>(context)),
      _injector(std::make_unique<Injection::Injector>(_context.get())),
      _stateManager(std::make_unique<::Core::StateManager<GoodState>>()) {
    _context->Install({this, _injector.get()});
    _injector->Inject(_stateManager.get());
}

GoodController::~GoodController() = default;

void GoodController::FollowTouch(const Engine::PointerEventData& eventData) {
    _stateManager->SwitchToState(std::make_unique<GoodFollowTouch>(eventData));
}

void GoodController::MoveToPosition(const glm::vec3& position, float duration) {
    _stateManager->SwitchToState(std::make_unique<GoodMoveToPosition>(position, duration));
}

void GoodController::Dispose() {
    _stateManager->Dispose();
}

}  // namespace Game::Level
