#pragma once
#include "engine/scene/Component.h"

namespace Game::UI {

// A screen view: an object of the canvas, authored inactive, that a mediator activates and fills.
// Views attach their widgets' callbacks in OnEnable and detach them in OnDisable; every view states
// both, even when they are empty.
class BaseHud : public Engine::Component {
public:
    bool IsActive() const;
    void SetIsActive(bool active);

    void OnEnable() override = 0;
    void OnDisable() override = 0;
};

}  // namespace Game::UI
