#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

// Per-scene services (the physics world, render lists) that other engine modules hang on a scene.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
};

// The loaded scene: its root objects and the lifecycle driver for every component in it.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    const SceneObject::ChildList& roots() const { return _roots; }
    // Finds an object by path from the roots ("Canvas/Menu"); inactive objects are found too.
    SceneObject* Find(const std::string& path) const;
    // Every live object of the scene, depth-first in tree order.
    void ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive = true) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : _roots)
            if (!r->isDestroyed())
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    T& Extension() {
        auto& slot = _extensions[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindExtension() const {
        auto it = _extensions.find(std::type_index(typeid(T)));
        return it == _extensions.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Frame driving, called by the runtime.
    void RunStartAndUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    void RunEndOfFrame();  // deferred destruction
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    // Destroys every object now (scene unload).
    void Clear();
    // Removes one object and its subtree now, with OnDisable/OnDestroy for what was enabled/awoken.
    // For discarding objects that were never part of a frame (a load that failed, a dry run).
    void DestroyImmediate(SceneObject& obj);

    // Runs a component callback; an exception is logged and the frame goes on, as engines do.
    static void Guard(Component& c, void (Component::*fn)());

    // (Engine use.) Objects or components were added, removed, moved, activated or enabled.
    static void StructureChanged();

private:
    friend class SceneObject;
    friend void DestroyComponent(Component&);
    // Rebuilds the frame's component list, unless nothing in any scene changed shape since the last
    // build (the list would come out the same): steady frames walk the tree once instead of four times.
    void CollectActive();
    void MarkDestroyed(SceneObject& obj);
    void MarkDestroyed(Component& c);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* obj);

    std::string _name;
    int _buildIndex;
    SceneObject::ChildList _roots;
    std::vector<Component*> _frameList;
    unsigned long long _frameListAt = 0;  // structure version the list was built at
    std::vector<SceneObject*> _pendingObjects;
    std::vector<Component*> _pendingComponents;
    std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> _extensions;
};

}  // namespace Engine
