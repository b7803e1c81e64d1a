#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class FieldBinder;
class SceneObject;
}  // namespace Engine

// On a button: opens the privacy-policy window.
class OpenYszc : public Engine::Component {
public:
    Engine::SceneObject* yszc = nullptr;

    void Bind(Engine::FieldBinder& b);
    void Awake() override;
    void Open();
};
