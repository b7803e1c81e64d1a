#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class FieldBinder;
class SceneObject;
}  // namespace Engine

// On a button: opens the privacy-policy window.
class PrivacyPolicyButton : public Engine::Component {
public:
    Engine::SceneObject* window = nullptr;

    void Bind(Engine::FieldBinder& b);
    void Awake() override;
    void Open();
};
