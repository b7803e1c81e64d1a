/*
 * Keeps the tree of scene objects, runs component callbacks over it each frame, and takes objects
 * and components out again. Edits to the tree raise a shared change counter; the frame passes
 * compare it with the value they last saw and rebuild a flat list of components when it differs.
 * Destruction normally has two stages: MarkDestroyed flags and queues, then RunEndOfFrame calls
 * OnDestroy and frees the memory, while DestroyImmediate does both at once. The late and fixed
 * passes skip components that have not started, so they depend on RunStartAndUpdate having reached
 * them first.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/platform/EngineLog.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {
    _frameList.reserve(1024);
    _pendingObjects.reserve(64);
}

Scene::~Scene() {
    Clear();
}

// One failing component must not stop the loop that called it, so an exception ends here as a log
// entry. The entry reads the component's object after the throw, so both must still exist then.
void Scene::Guard(Component& c, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        EngineLog::Write(LogLevel::Exception, std::string(typeid(e).name()) + ": " + e.what() + " (in " +
                                                  c.gameObject().Path() + ")");
    } catch (...) {
        EngineLog::Write(LogLevel::Exception, "unknown exception (in " + c.gameObject().Path() + ")");
    }
}

namespace {
// One counter serves every scene, so a change in one also makes the others rebuild their lists. It
// is a plain integer without locking, which ties scene changes and frame passes to one thread.
unsigned long long g_structure = 1;
}

void Scene::StructureChanged() {
    ++g_structure;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    StructureChanged();
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    if (parent) {
        obj->_parent = parent;
        // Copied directly, with no callbacks, since the new object has no components to notify
        // yet.
        obj->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(obj));
    } else {
        _roots.push_back(std::move(obj));
    }
    return ref;
}

// Hands ownership to the caller: dropping the result deletes the object and its subtree. Null
// means obj is not a root of this scene.
std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* obj) {
    StructureChanged();
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == obj; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

SceneObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->isDestroyed() || r->name() != first) continue;
        if (slash == std::string::npos) return r.get();
        // For "Canvas/Menu" the root must be named "Canvas" and "Menu" is looked up below it. If
        // that fails the loop goes on, because another root may share the name.
        if (auto* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
// A plain recursion: a std::function of the walk would allocate on every call.
void Walk(SceneObject& o, const std::function<void(SceneObject&)>& fn, bool includeInactive) {
    // Returning here prunes the whole subtree. The own flag is enough, as the walk has already
    // passed every ancestor.
    if (o.isDestroyed() || (!includeInactive && !o.activeSelf())) return;
    fn(o);
    // The size is read again on each turn, so children that fn appends are visited too.
    for (size_t i = 0; i < o.children().size(); ++i) Walk(*o.children()[i], fn, includeInactive);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
    for (size_t i = 0; i < _roots.size(); ++i) Walk(*_roots[i], fn, includeInactive);
}

void Scene::CollectActive() {
    if (_frameListAt == g_structure) return;
    _frameListAt = g_structure;
    _frameList.clear();
    // Iterative walk over active objects; the list's capacity is kept, so steady frames do not allocate.
    auto visit = [this](auto& self, SceneObject& o) -> void {
        if (!o._activeSelf || o._destroyed) return;
        // An object's components come before those of its children: a root with A and B and a
        // child with C gives A, B, C.
        for (auto& c : o._components)
            if (c->_enabled && !c->_destroyed) _frameList.push_back(c.get());
        for (auto& ch : o._children) self(self, *ch);
    };
    for (auto& r : _roots) visit(visit, *r);
}

void Scene::RunStartAndUpdate() {
    CollectActive();
    // A separate loop, so that every Start due in this pass runs before the first Update.
    // Components added meanwhile are not in the list until the next CollectActive.
    for (size_t i = 0; i < _frameList.size(); ++i) {
        Component* c = _frameList[i];
        if (!c->_started && c->isActiveAndEnabled()) {
            // Set before the call, so a Start that throws is not repeated.
            c->_started = true;
            Guard(*c, &Component::Start);
        }
    }
    for (size_t i = 0; i < _frameList.size(); ++i) {
        Component* c = _frameList[i];
        if (c->_started && !(c->_noWork & Component::kNoUpdate) && c->isActiveAndEnabled())
            Guard(*c, &Component::Update);
    }
}

void Scene::RunLateUpdate() {
    CollectActive();
    for (size_t i = 0; i < _frameList.size(); ++i) {
        Component* c = _frameList[i];
        // A component created during Update can already be in the list here, but it waits for its
        // Start in the next RunStartAndUpdate.
        if (c->_started && !(c->_noWork & Component::kNoLateUpdate) && c->isActiveAndEnabled())
            Guard(*c, &Component::LateUpdate);
    }
}

void Scene::RunFixedUpdate() {
    CollectActive();
    for (size_t i = 0; i < _frameList.size(); ++i) {
        Component* c = _frameList[i];
        if (c->_started && !(c->_noWork & Component::kNoFixedUpdate) && c->isActiveAndEnabled())
            Guard(*c, &Component::FixedUpdate);
    }
}

void Scene::MarkDestroyed(SceneObject& obj) {
    if (obj._destroyed) return;
    StructureChanged();
    bool wasActive = obj.activeInHierarchy();
    // Runs before the flags below are set, so code it calls still sees the subtree as not
    // destroyed.
    if (wasActive) obj.PropagateActive(false);
    auto mark = [](auto& self, SceneObject& o) -> void {
        o._destroyed = true;
        for (auto& c : o._components) c->_destroyed = true;
        for (auto& ch : o._children) self(self, *ch);
    };
    mark(mark, obj);
    // Only the top of the subtree is queued; its descendants are flagged and go with it.
    _pendingObjects.push_back(&obj);
}

void Scene::MarkDestroyed(Component& c) {
    if (c._destroyed) return;
    StructureChanged();
    c._owner->DeliverDisable(c);
    c._destroyed = true;
    _pendingComponents.push_back(&c);
}

void Scene::RunEndOfFrame() {
    // Callbacks in OnDestroy may destroy more; loop until nothing is pending.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        if (!_pendingComponents.empty()) {
            Component* c = _pendingComponents.back();
            _pendingComponents.pop_back();
            SceneObject* owner = c->_owner;
            if (owner->_destroyed) continue;  // goes with its object
            if (c->_awoken) Guard(*c, &Component::OnDestroy);
            auto& comps = owner->_components;
            // Searched after OnDestroy, because that callback may have changed the component list.
            auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
            if (it != comps.end()) comps.erase(it);
            StructureChanged();
            continue;
        }
        SceneObject* obj = _pendingObjects.back();
        _pendingObjects.pop_back();
        // Skip objects already removed along with a destroyed ancestor.
        bool ancestorPending = false;
        for (SceneObject* p = obj->_parent; p; p = p->_parent)
            if (std::find(_pendingObjects.begin(), _pendingObjects.end(), p) != _pendingObjects.end())
                ancestorPending = true;
        if (ancestorPending) continue;
        auto notify = [](auto& self, SceneObject& o) -> void {
            for (size_t i = 0; i < o._components.size(); ++i)
                if (o._components[i]->_awoken) Guard(*o._components[i], &Component::OnDestroy);
            for (size_t i = 0; i < o._children.size(); ++i) self(self, *o._children[i]);
        };
        // If a child and then its parent were destroyed, the queue is [child, parent]. The parent
        // is taken first, this call reaches the child as well, and the child's own entry is
        // dropped below, so it is not notified twice.
        notify(notify, *obj);
        // Drop pending entries that point into the subtree being deleted.
        std::erase_if(_pendingObjects, [&](SceneObject* p) { return p->IsDescendantOf(obj); });
        // Must come before the deletion, since the test reads each component's owner.
        std::erase_if(_pendingComponents,
                      [&](Component* c) { return c->_owner == obj || c->_owner->IsDescendantOf(obj); });
        std::unique_ptr<SceneObject> owned = obj->_parent ? obj->_parent->DetachChild(obj) : DetachRoot(obj);
        owned.reset();
    }
}

void Scene::BroadcastPause(bool paused) {
    CollectActive();
    for (size_t i = 0; i < _frameList.size(); ++i) {
        Component* c = _frameList[i];
        // Guard takes only methods without arguments, hence the separate try block.
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            EngineLog::Write(LogLevel::Exception, e.what());
        }
    }
}

void Scene::BroadcastFocus(bool focused) {
    CollectActive();
    for (size_t i = 0; i < _frameList.size(); ++i) {
        try {
            _frameList[i]->OnApplicationFocus(focused);
        } catch (const std::exception& e) {
            EngineLog::Write(LogLevel::Exception, e.what());
        }
    }
}

void Scene::BroadcastQuit() {
    CollectActive();
    for (size_t i = 0; i < _frameList.size(); ++i) Guard(*_frameList[i], &Component::OnApplicationQuit);
}

// A discarded build from ObjectTreeLoader ends here before its activation; its components were
// never awoken, so they get no OnDestroy.
void Scene::DestroyImmediate(SceneObject& obj) {
    if (!obj._destroyed && obj.activeInHierarchy()) obj.PropagateActive(false);
    auto notify = [](auto& self, SceneObject& o) -> void {
        for (size_t i = 0; i < o._components.size(); ++i)
            if (o._components[i]->_awoken && !o._components[i]->_destroyed)
                Guard(*o._components[i], &Component::OnDestroy);
        for (size_t i = 0; i < o._children.size(); ++i) self(self, *o._children[i]);
    };
    if (!obj._destroyed) notify(notify, obj);
    // Unlike in RunEndOfFrame, obj itself may still be queued, and a leftover entry would point to
    // freed memory.
    std::erase_if(_pendingObjects, [&](SceneObject* p) { return p == &obj || p->IsDescendantOf(&obj); });
    std::erase_if(_pendingComponents,
                  [&](Component* c) { return c->_owner == &obj || c->_owner->IsDescendantOf(&obj); });
    std::unique_ptr<SceneObject> owned = obj._parent ? obj._parent->DetachChild(&obj) : DetachRoot(&obj);
    owned.reset();
}

void Scene::Clear() {
    for (size_t i = 0; i < _roots.size(); ++i)
        if (!_roots[i]->isDestroyed()) MarkDestroyed(*_roots[i]);
    RunEndOfFrame();
    _roots.clear();
    StructureChanged();
    // Emptied last, so the extensions are still there while OnDestroy callbacks run.
    _extensions.clear();
}

}  // namespace Engine
