/*
 * Keeps the object tree, the cached active flags and the enable and disable callbacks in step.
 * SetActive and SetParent first change the tree or the object's own flag, then refresh the cached
 * flags of the subtree, and only then let PropagateActive walk it and deliver callbacks. Attaching
 * a component or toggling one delivers to that component alone. Changes of shape or state are
 * reported through Scene::StructureChanged, and destruction is handed to the scene.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Scene.h"

namespace Engine {

Transform& Component::transform() const {
    return _owner->transform();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _owner->activeInHierarchy();
}

// On an inactive object only the flag changes; the callback waits until PropagateActive reaches
// the component.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Scene::StructureChanged();
    if (!_owner->activeInHierarchy() || _destroyed) return;
    if (enabled)
        _owner->DeliverEnable(*this);
    else
        _owner->DeliverDisable(*this);
}

SceneObject::SceneObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() {
    // Children first, then components, so a component's destructor may still read its children.
    _children.clear();
    _components.clear();
}

bool SceneObject::activeInHierarchy() const {
    return _activeInHierarchy;
}

void SceneObject::RefreshActiveInHierarchy() {
    // Only this object's flag can be stale; its children's change only if it changes.
    const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    // A child that is switched off itself computes the value it already has, so the walk ends
    // there.
    for (auto& ch : _children) ch->RefreshActiveInHierarchy();
}

// Awake runs once, on the first delivery, even for a component that is disabled; OnEnable needs it
// enabled as well.
void SceneObject::DeliverEnable(Component& c) {
    if (!c._awoken) {
        c._awoken = true;
        Scene::Guard(c, &Component::Awake);
    }
    // Checked after Awake because Awake may disable or destroy the component or deactivate its
    // object. The mark is set before the call, so a nested delivery does not run OnEnable twice.
    if (c._enabled && !c._onEnableCalled && !c._destroyed && activeInHierarchy()) {
        c._onEnableCalled = true;
        Scene::Guard(c, &Component::OnEnable);
    }
}

// Only a component that got OnEnable gets OnDisable, so the two stay paired however often this is
// called.
void SceneObject::DeliverDisable(Component& c) {
    if (c._onEnableCalled) {
        c._onEnableCalled = false;
        Scene::Guard(c, &Component::OnDisable);
    }
}

void SceneObject::PropagateActive(bool becameActive) {
    // Index loops: a callback may add components or children while we walk.
    for (size_t i = 0; i < _components.size(); ++i) {
        // Refers to the component, not to its slot in the list, since a callback that adds
        // components may move the slots.
        Component& c = *_components[i];
        if (c._destroyed) continue;
        if (becameActive)
            DeliverEnable(c);
        else
            DeliverDisable(c);
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        SceneObject& ch = *_children[i];
        // A child that is switched off was inactive before and stays so, hence its whole subtree
        // is skipped.
        if (ch._activeSelf && !ch._destroyed) ch.PropagateActive(becameActive);
    }
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    Scene::StructureChanged();
    // Under an inactive parent the object is inactive either way, so no callbacks are due.
    bool parentActive = !_parent || _parent->activeInHierarchy();
    _activeSelf = active;
    // Must come before PropagateActive: DeliverEnable reads the cached flag and would hold back
    // OnEnable on a stale one.
    RefreshActiveInHierarchy();
    if (parentActive && !_destroyed) PropagateActive(active);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._owner = this;
    // The component is owned and listed before its Awake runs, so Awake can already reach the
    // object and find the component on it.
    _components.push_back(std::move(component));
    Scene::StructureChanged();
    if (activeInHierarchy()) DeliverEnable(c);
}

// Hands ownership to the caller, or null when the object is not a direct child. The active flag is
// left as it was; SetParent refreshes it once the new parent is set.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& p) { return p.get() == child; });
    if (it == _children.end()) return nullptr;
    auto owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    Scene::StructureChanged();
    return owned;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // Checked before anything is detached, so a refused move leaves the tree unchanged.
    if (newParent == this || (newParent && newParent->IsDescendantOf(this)))
        throw std::logic_error("SetParent would make a cycle: " + Path());
    // The world placement is only read when it is to be kept (each part walks up the parents).
    glm::vec3 worldPos(0.0f), worldScale(1.0f);
    glm::quat worldRot(1.0f, 0.0f, 0.0f, 0.0f);
    if (worldPositionStays) {
        worldPos = _transform.position();
        worldRot = _transform.rotation();
        worldScale = _transform.lossyScale();
    }
    bool wasActive = activeInHierarchy();
    Scene::StructureChanged();

    // This pointer alone owns the object until it is pushed into its new list.
    std::unique_ptr<SceneObject> self = _parent ? _parent->DetachChild(this) : _scene->DetachRoot(this);
    if (newParent) {
        self->_parent = newParent;
        newParent->_children.push_back(std::move(self));
    } else {
        _scene->_roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->transform().lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local scale 3. The lower bound keeps a
        // parent scale of zero from causing a division by zero.
        _transform.SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    // A move between two active parents, or two inactive ones, sends no callbacks.
    if (wasActive != nowActive && !_destroyed) PropagateActive(nowActive);
}

size_t SceneObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const size_t from = SiblingIndex();
    // SiblingIndex also returns 0 when the object is not in the list, so the slot is checked
    // before anything moves.
    if (siblings.empty() || siblings[from].get() != this) return;
    const size_t to = std::min(index, siblings.size() - 1);
    Scene::StructureChanged();
    // From A B C D, moving B to index 3 gives A C D B, and moving D to index 1 gives A D B C; the
    // others keep their order.
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

// Each pass matches one name among direct children: "Menu/Play" looks for Menu, then for Play
// under it. The first live match is taken with no going back, so a second sibling called Menu is
// not searched. A missing name ends the walk with null.
SceneObject* SceneObject::Find(const std::string& path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (auto& ch : cur->_children)
            if (!ch->_destroyed && ch->_name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur);
}

// An object is not its own descendant, which is why SetParent tests for itself separately.
bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = _parent; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

// Starts with the root's own name, whereas Find on an object starts with the name of a child.
std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::Destroy() {
    _scene->MarkDestroyed(*this);
}

void DestroyComponent(Component& component) {
    component.gameObject().scene().MarkDestroyed(component);
}

}  // namespace Engine
