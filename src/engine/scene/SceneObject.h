#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/SlabPool.h"
#include "engine/scene/Transform.h"

namespace Engine {

// A node of the scene tree: name, tag, layer, active flag, transform, components and owned children.
// Objects and their lists come from the slab pool: a level builds thousands of them.
class SceneObject : public SlabAllocated {
public:
    using ComponentList = std::vector<std::unique_ptr<Component>, SlabAllocator<std::unique_ptr<Component>>>;
    using ChildList = std::vector<std::unique_ptr<SceneObject>, SlabAllocator<std::unique_ptr<SceneObject>>>;

    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *_scene; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    SceneObject* parent() const { return _parent; }
    const ChildList& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    SceneObject* GetChild(size_t index) const { return _children.at(index).get(); }
    // Re-parents (nullptr = scene root). With worldPositionStays the world placement is kept.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    // Position among the parent's children (or the scene's roots); later siblings draw over earlier ones.
    size_t SiblingIndex() const;
    // Moves the object to `index` among its siblings (clamped to the last place); placement is unchanged.
    void SetSiblingIndex(size_t index);
    // Finds a descendant by a slash-separated path of names ("Canvas/Menu/Play").
    SceneObject* Find(const std::string& path) const;
    bool IsDescendantOf(const SceneObject* ancestor) const;
    std::string Path() const;  // names from the root, slash-separated

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    void AttachComponent(std::unique_ptr<Component> component);
    // Room for this many components and children in all (a builder that knows how many will come).
    void ReserveComponents(size_t count) { _components.reserve(count); }
    void ReserveChildren(size_t count) { _children.reserve(count); }

    // Lookups by exact run-time type, as the game's design asks.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_destroyed && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
    // Lookup of the first component that is a T or derives from it.
    template <class T>
    T* FindComponent() const {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T, class Alloc>
    void GetComponentsInChildren(std::vector<T*, Alloc>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : _components)
            if (!c->_destroyed && typeid(*c) == typeid(T)) out.push_back(static_cast<T*>(c.get()));
        for (auto& ch : _children) ch->GetComponentsInChildren(out, includeInactive);
    }
    const ComponentList& components() const { return _components; }

    // Destruction is deferred to the end of the frame; the object is gone for lookups at once.
    void Destroy();
    bool isDestroyed() const { return _destroyed; }

private:
    friend class Scene;
    friend class Component;
    void PropagateActive(bool becameActive);
    void DeliverEnable(Component& c);
    void DeliverDisable(Component& c);
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
    // Recomputes the cached active-in-hierarchy flag of this object and everything under it.
    void RefreshActiveInHierarchy();

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // activeSelf of this object and every ancestor, kept up to date by SetActive, SetParent and
    // creation: components ask for it many times a frame.
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    SceneObject* _parent = nullptr;
    Transform _transform;
    ComponentList _components;
    ChildList _children;
};

// Destroys a component on its own at the end of the frame.
void DestroyComponent(Component& component);

}  // namespace Engine
