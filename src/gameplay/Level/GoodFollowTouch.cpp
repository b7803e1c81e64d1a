/*
 * Eases the held good towards the latest touch. Initialize fixes the depth and subscribes to drags
 * and ticks; OnDrag just stores the touch, and OnTick does the moving, so several drags between
 * ticks cost one move. Dispose has to remove both subscriptions, or the good would still be moved
 * after the state is left.
 */
#include "gameplay/Level/GoodFollowTouch.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "core/Timer.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/Config/GameConfig.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/GoodController.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/TouchManager.h"

namespace Game::Level {

void GoodFollowTouch::Initialize() {
    Engine::Transform& good = _controller->View()->transform();
    good.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _followTouchSpeed = _config->FollowTouchSpeed;
    _distanceFromShelf = _config->DistanceFromShelf;
    // Measured once, so the depth stays fixed during the drag: a good 10 units from the camera
    // with a shelf distance of 2 is held at 8.
    _distance =
        glm::distance(_gameView->Camera->transform().position(), good.position()) - _distanceFromShelf;
    _gameView->TouchManager->ON_DRAG.Add(Core::Callback(this, &GoodFollowTouch::OnDrag));
    _timer->TICK.Add(Core::Callback(this, &GoodFollowTouch::OnTick));
}

void GoodFollowTouch::Dispose() {
    _gameView->TouchManager->ON_DRAG.Remove(Core::Callback(this, &GoodFollowTouch::OnDrag));
    _timer->TICK.Remove(Core::Callback(this, &GoodFollowTouch::OnTick));
}

void GoodFollowTouch::OnDrag(const Engine::PointerEventData& eventData) {
    _eventData = eventData;
}

void GoodFollowTouch::OnTick() {
    Engine::Transform& good = _controller->View()->transform();
    const glm::vec3 target = _gameView->Camera->ScreenToWorldPoint(
        glm::vec3(_eventData.position.x, _eventData.position.y, _distance));
    // At speed 15, a 0.02 s frame covers 0.3 of the remaining way. A 0.1 s frame would give 1.5;
    // the clamp stops it at the target instead of overshooting.
    const float t = std::clamp(Engine::Time::deltaTime() * _followTouchSpeed, 0.0f, 1.0f);
    const glm::vec3 current = good.position();
    good.SetPosition(current + (target - current) * t);
}

}  // namespace Game::Level
