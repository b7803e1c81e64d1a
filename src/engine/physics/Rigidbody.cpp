#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
using namespace BulletMath;

SHELFMATCH_COMPONENT(Engine::Rigidbody);

Rigidbody::Rigidbody() : _compound(std::make_unique<btCompoundShape>(false)) {
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _compound.get(), btVector3(1, 1, 1));
    _rb = std::make_unique<btRigidBody>(info);
    _rb->setUserPointer(this);
    _colliders.reserve(2);
    ApplyMassAndFlags();
}

Rigidbody::~Rigidbody() {
    if (_world) _world->Remove(*this);
}

void Rigidbody::OnEnable() {
    gameObject().scene().Extension<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Rigidbody::Bind(FieldBinder& b) {
    b.Optional("isKinematic", _isKinematic);
    b.Optional("mass", _mass);
    b.Optional("useGravity", _useGravity);
    b.Optional("drag", _drag);
    b.Optional("angularDrag", _angularDrag);
    if (!(_mass > 0)) b.Fail("mass", "mass must be positive");
    if (_drag < 0) b.Fail("drag", "negative drag");
    if (_angularDrag < 0) b.Fail("angularDrag", "negative angular drag");
    ApplyMassAndFlags();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    ApplyMassAndFlags();
}
void Rigidbody::SetMass(float mass) {
    _mass = std::max(mass, 1e-7f);
    ApplyMassAndFlags();
}
void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    ApplyMassAndFlags();
}
void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    ApplyMassAndFlags();
}
void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(angularDrag, 0.0f);
    ApplyMassAndFlags();
}

void Rigidbody::ApplyMassAndFlags() {
    // Bullet wants a body's kind changed outside the world: its broadphase group depends on it.
    btDiscreteDynamicsWorld* world = _world ? &_world->bullet() : nullptr;
    // A body joining the world is not in Bullet yet: removing it would only search Bullet's lists.
    if (world && _rb->getWorldArrayIndex() >= 0) world->removeRigidBody(_rb.get());

    int flags = _rb->getCollisionFlags();
    if (_isKinematic) {
        _rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        _rb->setMassProps(0, btVector3(0, 0, 0));
        _rb->setLinearVelocity(btVector3(0, 0, 0));
        _rb->setAngularVelocity(btVector3(0, 0, 0));
        _rb->clearForces();
        // A kinematic body at rest sleeps like any other (Bullet then skips its bounds and kinematic
        // state each step); moving it wakes it, and contacts with a sleeping one still happen.
        _rb->forceActivationState(ACTIVE_TAG);
        _rb->setDeactivationTime(0);
    } else {
        _rb->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(1, 1, 1);
        float m = std::max(_mass, 1e-7f);
        if (_compound->getNumChildShapes() > 0)
            _compound->calculateLocalInertia(m, inertia);
        else
            inertia = btVector3(m, m, m) * (1.0f / 6.0f);  // a unit cube
        _rb->setMassProps(m, inertia);
        _rb->updateInertiaTensor();
        _rb->forceActivationState(ACTIVE_TAG);
        _rb->setDeactivationTime(0);
    }
    // Drag per second mapped onto Bullet's damping, which is the fraction of velocity lost per second.
    _rb->setDamping(1.0f - std::exp(-_drag), 1.0f - std::exp(-_angularDrag));
    if (_useGravity) {
        _rb->setFlags(_rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        _rb->setGravity(_world ? ToBt(_world->gravity()) : btVector3(0, -9.81f, 0));
    } else {
        _rb->setFlags(_rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _rb->setGravity(btVector3(0, 0, 0));
    }
    if (world) world->addRigidBody(_rb.get());
}

void Rigidbody::RebuildShape() {
    while (_compound->getNumChildShapes() > 0)
        _compound->removeChildShapeByIndex(_compound->getNumChildShapes() - 1);
    for (BoxCollider* c : _colliders) {
        c->PushPose();
        _compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->_offset)), c->_shape.get());
    }
    _shapeDirty = false;
    // Bullet has no per-child trigger: the body passes through others when all its boxes are triggers.
    bool trigger = !_colliders.empty() && std::all_of(_colliders.begin(), _colliders.end(),
                                                      [](BoxCollider* c) { return c->isTrigger; });
    int flags = _rb->getCollisionFlags();
    _rb->setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                   : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ApplyMassAndFlags();  // inertia follows the shape
}

void Rigidbody::TeleportToTransform() {
    const Transform& t = transform();
    btTransform bt(ToBt(t.rotation()), ToBt(t.position()));
    if (_isKinematic && _world && !_rb->isActive()) {
        // Bodies resting on a sleeping kinematic one sleep too; moved away from under them, they must
        // fall, and their contacts are gone by the next step.
        btDispatcher& d = *_world->bullet().getDispatcher();
        for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
            btPersistentManifold* m = d.getManifoldByIndexInternal(i);
            if (m->getBody0() == _rb.get()) const_cast<btCollisionObject*>(m->getBody1())->activate();
            if (m->getBody1() == _rb.get()) const_cast<btCollisionObject*>(m->getBody0())->activate();
        }
    }
    _rb->setWorldTransform(bt);
    if (!_isKinematic) _rb->setInterpolationWorldTransform(bt);
    _rb->activate(true);
    _signature = Signature(t);
    if (_world) _world->bullet().updateSingleAabb(_rb.get());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    _rb->activate(true);
    switch (mode) {
        case ForceMode::Force:
            _rb->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            _rb->applyCentralForce(ToBt(force * _mass));
            break;
        case ForceMode::Impulse:
            _rb->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            _rb->applyCentralImpulse(ToBt(force * _mass));
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_isKinematic) return;
    _rb->activate(true);
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scale by the inertia so the angular acceleration (or change) is what was asked for.
        _rb->updateInertiaTensor();
        t = _rb->getInvInertiaTensorWorld().inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        _rb->applyTorque(t);
    else
        _rb->applyTorqueImpulse(t);
}

glm::vec3 Rigidbody::velocity() const {
    return ToGlm(_rb->getLinearVelocity());
}
void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (_isKinematic) return;
    _rb->activate(true);
    _rb->setLinearVelocity(ToBt(v));
}
glm::vec3 Rigidbody::angularVelocity() const {
    return ToGlm(_rb->getAngularVelocity());
}
void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (_isKinematic) return;
    _rb->activate(true);
    _rb->setAngularVelocity(ToBt(w));
}
bool Rigidbody::IsSleeping() const {
    return !_rb->isActive();
}
void Rigidbody::WakeUp() {
    _rb->activate(true);
}

}  // namespace Engine
