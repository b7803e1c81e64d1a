/*
 * Gives access to a slot's box and its place in the world, with fallbacks when no collider is
 * bound: a zero size and the slot's own position.
 */
#include "gameplay/Level/GoodSlotView.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Game::Level {

void GoodSlotView::Enabled(bool value) {
    if (_collider) _collider->SetEnabled(value);
}

glm::vec3 GoodSlotView::ColliderSize() const {
    return _collider ? _collider->size : glm::vec3(0.0f);
}

glm::vec3 GoodSlotView::Position() const {
    return transform().position();
}

glm::vec3 GoodSlotView::ColliderCenter() const {
    if (!_collider) return Position();
    // The box's centre is local to the collider's object, so that object's transform converts it,
    // not the slot's.
    return _collider->transform().TransformPoint(_collider->center);
}

void GoodSlotView::Bind(Engine::FieldBinder& b) {
    b.Ref("Collider", _collider, true);
}

SHELFMATCH_COMPONENT(Game::Level::GoodSlotView);

}  // namespace Game::Level
