/*
 * Runs a sprite through two timed legs and reports the end. DoIntroAnimation records both targets
 * and starts the scatter; Update advances it each frame and, once its time is up, calls
 * DoMoveAnimation, which starts the flight from wherever the sprite then stands. Both legs share
 * _from, _to and _elapsed, so starting one replaces the other. _rectTransform must be resolved by
 * Awake before either starts.
 */
#include "gameplay/Modules/SpriteView.h"

#include <algorithm>
#include <stdexcept>

#include "core/Utilities/Easing.h"
#include "engine/platform/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Game::Modules {

using Core::Easing;

void SpriteView::Bind(Engine::FieldBinder& b) {
    b.Ref("rectTransform", _rectTransform);
}

void SpriteView::Awake() {
    if (!_rectTransform) _rectTransform = gameObject().GetComponent<Engine::RectTransform>();
    if (!_rectTransform)
        throw std::logic_error("SpriteView " + gameObject().Path() + " has no RectTransform");
}

void SpriteView::Place(const glm::vec3& position, float scale) {
    _rectTransform->ForceUpdate();
    _rectTransform->SetScreenPosition({position.x, position.y});
    transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void SpriteView::DoIntroAnimation(const glm::vec3& endIntroPosition, const glm::vec3& endPosition) {
    _endPosition = endPosition;
    const glm::vec2 p = _rectTransform->ScreenPosition();
    // The screen position has no depth, so z is taken from the target and stays constant during
    // the leg.
    _from = {p.x, p.y, endIntroPosition.z};
    _to = endIntroPosition;
    _elapsed = 0;
    _phase = Phase::Intro;
}

void SpriteView::DoMoveAnimation() {
    const glm::vec2 p = _rectTransform->ScreenPosition();
    _from = {p.x, p.y, _endPosition.z};
    _to = _endPosition;
    _elapsed = 0;
    _phase = Phase::Move;
}

void SpriteView::OnMoveEnd() {
    ON_MOVE_COMPLETE.Invoke(this);
}

void SpriteView::Update() {
    if (_phase == Phase::Idle) return;
    _elapsed += Engine::Time::deltaTime();
    if (_phase == Phase::Intro) {
        const float k = std::min(_elapsed / _introDuration, 1.0f);
        // Bursts out fast and slows down, growing to its peak over the first part of the scatter.
        const float grow = std::min(_elapsed / (_introDuration * _scaleDurationKoef), 1.0f);
        Place(_from + (_to - _from) * Easing::Cubic::Out(k), _maxScale * Easing::Back::Out(grow));
        if (k >= 1.0f) DoMoveAnimation();
        return;
    }
    const float k = std::min(_elapsed / _moveDuration, 1.0f);
    // Speeds towards the counter and shrinks back to its own size over the last part of the flight.
    const float shrinkStart = 1.0f - _scaleDurationKoef;
    // With a share of 0.5, shrinking starts at k = 0.5: k = 0.75 gives 0.5, and earlier values are
    // negative and clamp to 0.
    const float shrink = std::clamp((k - shrinkStart) / _scaleDurationKoef, 0.0f, 1.0f);
    Place(_from + (_to - _from) * Easing::Quadratic::In(k),
          _maxScale + (1.0f - _maxScale) * Easing::Quadratic::InOut(shrink));
    if (k >= 1.0f) {
        // Idle is set before the event, so a listener that starts a new animation does not have
        // its phase overwritten.
        _phase = Phase::Idle;
        OnMoveEnd();
    }
}

void SpriteView::OnDisable() {
    // Stops the animation where it is; ON_MOVE_COMPLETE is not raised for it.
    _phase = Phase::Idle;
}

}  // namespace Game::Modules

SHELFMATCH_COMPONENT(Game::Modules::SpriteView);
