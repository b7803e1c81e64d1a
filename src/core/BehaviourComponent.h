#pragma once
#include "engine/scene/Component.h"

namespace Game::Core {

// A scene behaviour with a start hook and a resource release that runs once, when its object is
// destroyed. The enable and disable hooks are the component's OnEnable and OnDisable.
class BehaviourComponent : public Engine::Component {
public:
    void Start() override { OnStart(); }
    void OnDestroy() override {
        if (_released) return;
        _released = true;
        OnReleaseResources();
    }

protected:
    virtual void OnStart() {}
    virtual void OnReleaseResources() {}

private:
    bool _released = false;
};

}  // namespace Game::Core
