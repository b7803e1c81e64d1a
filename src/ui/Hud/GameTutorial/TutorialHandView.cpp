/*
 * Places and shows the tutorial hand in screen coordinates. Its rectangle is bound or else found
 * on its own object, and position reads and writes go through Rect(), which returns a non-null
 * pointer or throws.
 */
#include "ui/Hud/GameTutorial/TutorialHandView.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI::Hud {

void TutorialHandView::Bind(Engine::FieldBinder& b) {
    b.Ref("transform", _transform);
}

void TutorialHandView::Awake() {
    Rect();
}

Engine::RectTransform* TutorialHandView::Rect() {
    if (!_transform) _transform = gameObject().GetComponent<Engine::RectTransform>();
    if (!_transform)
        throw std::logic_error("TutorialHandView " + gameObject().Path() + " has no RectTransform");
    return _transform;
}

glm::vec3 TutorialHandView::Position() const {
    // Rect() may store the rectangle it finds, so it is not const; the cast lets this getter use
    // it.
    Engine::RectTransform* rect = const_cast<TutorialHandView*>(this)->Rect();
    const glm::vec2 p = rect->ScreenPosition();
    // Here z is the value last given to SetPosition, or 0 before that.
    return {p.x, p.y, _depth};
}

void TutorialHandView::SetPosition(const glm::vec3& position) {
    Engine::RectTransform* rect = Rect();
    rect->ForceUpdate();  // a hand that was hidden may not have been laid out since its parent moved
    rect->SetScreenPosition({position.x, position.y});
    _depth = position.z;
}

void TutorialHandView::Visibility(bool value) {
    gameObject().SetActive(value);
}

}  // namespace Game::UI::Hud

SHELFMATCH_COMPONENT(Game::UI::Hud::TutorialHandView);
