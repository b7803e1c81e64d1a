#pragma once
#include <string>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Game::Publishing {

// The opening health notice. Store channels that require it show it for 3 seconds with the rights
// holder's name, the others skip it; then NextScene loads. Every start also resets the language to the
// channel's (English overseas, Chinese elsewhere).
class Health : public Engine::Component {
public:
    Engine::SceneObject* health = nullptr;
    std::string NextScene;

    static constexpr float kNoticeSeconds = 3.0f;

    void Bind(Engine::FieldBinder& b);
    void Start() override;
    void Update() override;

    void DownHealth();

private:
    float _remaining = -1;  // < 0: no notice counting down
};

}  // namespace Game::Publishing
