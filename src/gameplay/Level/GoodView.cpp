/*
 * Takes a good through repeated use. Awake records the authored materials and switches physics
 * off; play may then change the material, reparent the good to a slot or throw it. Retire parks
 * the object in its scene's pool or destroys it, and Renew restores the tag, resting physics and
 * authored materials for the next use.
 */
#include "gameplay/Level/GoodView.h"

#include <glm/vec3.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Level/LevelPool.h"

namespace Game::Level {

void GoodView::Awake() {
    gameObject().SetTag(kTag);
    // Must come before the loop, which records one material per renderer.
    if (_renderers.empty()) gameObject().GetComponentsInChildren(_renderers, true);
    for (size_t i = 0; i < _renderers.size(); ++i) {
        auto material = _renderers[i] ? _renderers[i]->sharedMaterial() : nullptr;
        // The first material has its own field, so renderer i above 0 finds its material at i - 1.
        // A null renderer still stores an entry to keep the positions aligned.
        if (i == 0)
            _authoredMaterial = std::move(material);
        else
            _moreAuthoredMaterials.push_back(std::move(material));
    }
    SetPhysics(false);
}

void GoodView::Renew() {
    gameObject().SetTag(kTag);
    SetPhysics(false);
    // Three renderers have two further materials, so i may reach 2, which reads entry 1.
    for (size_t i = 0; i < _renderers.size() && i <= _moreAuthoredMaterials.size(); ++i)
        if (_renderers[i])
            _renderers[i]->SetSharedMaterial(i == 0 ? _authoredMaterial : _moreAuthoredMaterials[i - 1]);
}

void GoodView::Retire() {
    if (gameObject().isDestroyed()) return;
    // A parked object stays in existence, so it gives up the tag that marks a good; Renew sets it
    // again.
    gameObject().SetTag("Untagged");
    // Without a source, or when the pool does not take the object, it is destroyed.
    if (!Source || !LevelPool::Of(gameObject().scene()).Park(*Source, gameObject())) gameObject().Destroy();
}

void GoodView::SetPhysics(bool value) {
    // Body and box switch together: a resting good is kinematic, placed by its transform, and its
    // own box is off.
    if (_rigidbody) _rigidbody->SetIsKinematic(!value);
    if (_collider) _collider->SetEnabled(value);
}

void GoodView::ApplyMaterial(const std::shared_ptr<Engine::Material>& material) {
    if (!material) return;  // a missing material asset keeps the authored look rather than none
    for (Engine::MeshRenderer* r : _renderers)
        if (r) r->SetSharedMaterial(material);
}

std::shared_ptr<Engine::Material> GoodView::SharedMaterial() const {
    return _renderers.empty() || !_renderers.front() ? nullptr : _renderers.front()->sharedMaterial();
}

void GoodView::SetParentAndReset(Engine::SceneObject& slot) {
    gameObject().SetParent(&slot, false);
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void GoodView::SetParentAndReset(const Engine::Component& slot) {
    SetParentAndReset(slot.gameObject());
}

void GoodView::ThrowByPhysics() {
    // Has to precede the forces, which do not move a kinematic body.
    SetPhysics(true);
    AddForce();
}

void GoodView::AddForce() {
    auto draw = [](const glm::vec2& range) { return Engine::Random::Range(range.x, range.y); };
    // All six values are drawn before the body is checked, so a good without one advances the
    // random sequence equally. Separate variables also fix the order of the draws, which function
    // arguments would not.
    const float tx = draw(ThrustX), ty = draw(ThrustY), tz = draw(ThrustZ);
    const float rx = draw(TorqueX), ry = draw(TorqueY), rz = draw(TorqueZ);
    if (!_rigidbody) return;
    _rigidbody->AddForce(glm::vec3(tx, ty, tz), Engine::ForceMode::Force);
    _rigidbody->AddTorque(glm::vec3(rx, ry, rz), Engine::ForceMode::Force);
}

void GoodView::Bind(Engine::FieldBinder& b) {
    b.Optional("ThrustX", ThrustX);
    b.Optional("ThrustY", ThrustY);
    b.Optional("ThrustZ", ThrustZ);
    b.Optional("TorqueX", TorqueX);
    b.Optional("TorqueY", TorqueY);
    b.Optional("TorqueZ", TorqueZ);
    b.Refs("Renderers", _renderers);
    b.Ref("Collider", _collider);
    b.Ref("Rigidbody", _rigidbody);
}

SHELFMATCH_COMPONENT(Game::Level::GoodView);

}  // namespace Game::Level
