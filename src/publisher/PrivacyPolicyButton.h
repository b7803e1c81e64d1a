#pragma once
#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Game::Publishing {

// On a button: opens the privacy-policy window.
class PrivacyPolicyButton : public Engine::Component {
public:
    Engine::SceneObject* window = nullptr;

    void Bind(Engine::FieldBinder& b);
    void Awake() override;
    void Open();
};

}  // namespace Game::Publishing
