#pragma once
#include <string>
#include "engine/Fwd.h"
#include "engine/scene/SlabPool.h"

namespace Engine {

// Base of every behaviour attached to a scene object. The scene calls the lifecycle in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first Update),
// Update / LateUpdate every frame and FixedUpdate every fixed step while enabled and active in
// hierarchy, OnDisable, and OnDestroy (once, when the object or component is destroyed).
// Components come from the slab pool (a level builds thousands of small ones).
class Component : public SlabAllocated {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *_owner; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that this kind of component has no work for that step, so the scene stops
    // calling it there (most components have none).
    virtual void Update() { _noWork |= kNoUpdate; }
    virtual void LateUpdate() { _noWork |= kNoLateUpdate; }
    virtual void FixedUpdate() { _noWork |= kNoFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;  // OnEnable delivered and not yet matched by OnDisable
    bool _destroyed = false;       // destroyed or marked for destruction at the end of the frame
    static constexpr unsigned char kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    unsigned char _noWork = 0;  // steps whose default (empty) version ran
};

}  // namespace Engine
