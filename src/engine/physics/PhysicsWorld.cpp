#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SlabPool.h"

namespace Engine {
using namespace BulletMath;

namespace {
// Steps the active scene's world on the fixed step, after the scene's FixedUpdate.
class PhysicsSystem final : public RuntimeSystem {
public:
    void FixedStep(Scene& scene, float dt) override {
        if (auto* world = scene.FindExtension<PhysicsWorld>()) world->Step(dt);
    }
};
// Bullet's heap use goes through these, so benchmarks can show a cast or a step allocates nothing.
// Its blocks come from the scene's slab pool: every body, shape and broadphase proxy of a level is a
// small block. Bullet frees without a size, so each block starts with its own.
std::atomic<unsigned long long> g_bulletAllocations{0};
constexpr size_t kSizeHeader = SlabPool::kAlign;
void* CountingAlloc(size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    auto* block = static_cast<unsigned char*>(SlabPool::Allocate(size + kSizeHeader));
    *reinterpret_cast<size_t*>(block) = size + kSizeHeader;
    return block + kSizeHeader;
}
void CountingFree(void* p) {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - kSizeHeader;
    SlabPool::Free(block, *reinterpret_cast<size_t*>(block));
}
const bool g_allocatorInstalled = (btAlignedAllocSetCustom(CountingAlloc, CountingFree), true);

const bool g_registered =
    (Runtime::RegisterSystem("Physics", [](Runtime&) { return std::make_unique<PhysicsSystem>(); }), true);

// Collects broadphase candidates along the ray and keeps the nearest exact box hit.
struct NearestBoxHit final : btBroadphaseRayCallback {
    const Ray& ray;
    float maxDistance;
    unsigned layerMask;
    RaycastHit best;
    float bestDistance;

    NearestBoxHit(const Ray& r, float maxDist, unsigned mask, const btVector3& from, const btVector3& to)
        : ray(r), maxDistance(maxDist), layerMask(mask), bestDistance(maxDist) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }

    void Consider(BoxCollider& c) {
        if (!c.isActiveAndEnabled()) return;
        int layer = c.gameObject().layer();
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return;
        glm::vec3 normal;
        float d = c.IntersectRay(ray, bestDistance, &normal);
        if (d < 0 || (best.collider && d >= bestDistance)) return;
        bestDistance = d;
        best.collider = &c;
        best.gameObject = &c.gameObject();
        best.rigidbody = c.attachedRigidbody();
        best.distance = d;
        best.normal = normal;
        best.point = ray.GetPoint(d);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!object) return true;
        if (btRigidBody::upcast(object)) {
            auto* body = static_cast<Rigidbody*>(object->getUserPointer());
            for (BoxCollider* c : body->colliders()) Consider(*c);
        } else if (auto* c = static_cast<BoxCollider*>(object->getUserPointer())) {
            Consider(*c);
        }
        return true;
    }
};
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene) {
    (void)g_registered;
    (void)g_allocatorInstalled;
    // Bullet's default pools hold 4,096 contacts and pair algorithms (about 4 MB a world); a scene of
    // the game has at most a few dozen moving boxes touching others, and a full pool falls back to the
    // heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    _config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get());
    _world->setGravity(ToBt(_gravity));
    _world->setForceUpdateAllAabbs(false);  // moved objects get updateSingleAabb from the sync
    _colliders.reserve(64);
    _bodies.reserve(16);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave on OnDisable; anything left is unhooked so it does not call back.
    for (BoxCollider* c : std::vector<BoxCollider*>(_colliders)) Remove(*c);
    for (Rigidbody* b : std::vector<Rigidbody*>(_bodies)) Remove(*b);
}

unsigned long long PhysicsWorld::LibraryAllocations() {
    return g_bulletAllocations.load(std::memory_order_relaxed);
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    for (Rigidbody* b : _bodies)
        if (b->useGravity()) {
            b->_rb->setGravity(ToBt(gravity));
            b->_rb->activate(true);
        }
}

void PhysicsWorld::AddStatic(BoxCollider& c) {
    if (c._inBullet) return;
    c.PushPose();
    _world->addCollisionObject(c._object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    _world->updateSingleAabb(c._object.get());
    c._inBullet = true;
}

void PhysicsWorld::RemoveStatic(BoxCollider& c) {
    if (!c._inBullet) return;
    _world->removeCollisionObject(c._object.get());
    c._inBullet = false;
}

void PhysicsWorld::Attach(Rigidbody& body, BoxCollider& c) {
    RemoveStatic(c);
    c._body = &body;
    body._colliders.push_back(&c);
    body._shapeDirty = true;
}

void PhysicsWorld::Detach(Rigidbody& body, BoxCollider& c) {
    c._body = nullptr;
    body._colliders.erase(std::remove(body._colliders.begin(), body._colliders.end(), &c),
                          body._colliders.end());
    // Rebuilt now: the compound must not keep the shape of a collider that is about to be destroyed.
    body.RebuildShape();
}

void PhysicsWorld::Add(BoxCollider& c) {
    if (c._world == this) return;
    c._world = this;
    c._signature = 0;
    _colliders.push_back(&c);
    Rigidbody* body = c.gameObject().GetComponent<Rigidbody>();
    if (body && body->_world == this)
        Attach(*body, c);
    else
        AddStatic(c);
}

void PhysicsWorld::Remove(BoxCollider& c) {
    if (c._world != this) return;
    if (c._body)
        Detach(*c._body, c);
    else
        RemoveStatic(c);
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &c), _colliders.end());
    c._world = nullptr;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body._world == this) return;
    body._world = this;
    _bodies.push_back(&body);
    for (BoxCollider* c : _colliders)
        if (&c->gameObject() == &body.gameObject() && !c->_body) Attach(body, *c);
    body.RebuildShape();  // also puts the body in the Bullet world with its kind and mass
    body.TeleportToTransform();
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body._world != this) return;
    _world->removeRigidBody(body._rb.get());
    body._world = nullptr;
    while (!body._colliders.empty()) {
        BoxCollider* c = body._colliders.back();
        Detach(body, *c);
        AddStatic(*c);
    }
    body.RebuildShape();
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &body), _bodies.end());
}

void PhysicsWorld::SyncTransforms() {
    for (BoxCollider* c : _colliders) {
        if (c->_signature == Signature(c->transform()) && c->center == c->_syncedCenter &&
            c->size == c->_syncedSize && c->isTrigger == c->_appliedTrigger)
            continue;
        bool triggerChanged = c->isTrigger != c->_appliedTrigger;
        bool shapeChanged = c->PushPose();
        if (c->_body) {
            if (shapeChanged || triggerChanged) c->_body->_shapeDirty = true;
        } else if (c->_inBullet) {
            _world->updateSingleAabb(c->_object.get());
        }
    }
    for (Rigidbody* b : _bodies) {
        bool moved = b->_signature != Signature(b->transform());
        if (b->_shapeDirty) b->RebuildShape();
        // A kinematic body left alone keeps its pose, and Bullet derives a zero velocity for it.
        if (moved) b->TeleportToTransform();
    }
}

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    if (dt <= 0) return;
    _world->stepSimulation(dt, 0);
    for (Rigidbody* b : _bodies) {
        if (b->_isKinematic || !b->_rb->isActive()) continue;
        const btTransform& bt = b->_rb->getWorldTransform();
        Transform& t = b->transform();
        t.SetPosition(ToGlm(bt.getOrigin()));
        t.SetRotation(glm::normalize(ToGlm(bt.getRotation())));
        b->_signature = Signature(t);
    }
}

bool PhysicsWorld::Raycast(const Ray& given, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    // Distances are in world units whatever the caller's direction length.
    float dirLength = glm::length(given.direction);
    if (!(dirLength > 0) || !std::isfinite(dirLength)) return false;
    Ray ray{given.origin, given.direction / dirLength};
    SyncTransforms();
    // Bullet's tree wants a finite segment; a kilometre-scale cap is far beyond any scene of the game.
    float length = std::min(maxDistance, 1.0e5f);
    if (!(length > 0)) return false;
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
    NearestBoxHit cb(ray, length, layerMask, from, to);
    _broadphase->rayTest(from, to, cb);
    if (!cb.best.collider) return false;
    hit = cb.best;
    return true;
}

}  // namespace Engine
