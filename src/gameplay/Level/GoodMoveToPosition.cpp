#include "gameplay/Level/GoodMoveToPosition.h"

#include <algorithm>

#include "core/Timer.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Level/GoodController.h"
#include "gameplay/Level/GoodView.h"

namespace Game::Level {

void GoodMoveToPosition::Initialize() {
    _startPosition = _controller->View()->transform().position();
    _timer->TICK.Add(Core::Callback(this, &GoodMoveToPosition::OnTick));
}

void GoodMoveToPosition::Dispose() {
    _timer->TICK.Remove(Core::Callback(this, &GoodMoveToPosition::OnTick));
}

void GoodMoveToPosition::OnTick() {
    // The position is set before the time advances, so the first frame leaves the good at its start.
    const float t = _duration > 0 ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    _controller->View()->transform().SetPosition(_startPosition + (_targetPosition - _startPosition) * t);
    _elapsed += Engine::Time::deltaTime();
}

}  // namespace Game::Level
