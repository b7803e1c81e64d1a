#pragma once
#include <glm/vec3.hpp>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Modules {

// A pooled particle effect; its particle system plays whenever the pool hands it out (play on awake).
//
// Authored: {"type": "EffectView", "particleSystem": ""} (default: the particle system on its own object).
class EffectView : public Engine::Component {
public:
    float Elapsed = 0;  // seconds since it was spawned

    // The particle system's configured main duration.
    float Duration() const;
    void SetPosition(const glm::vec3& world);
    Engine::ParticleSystem* ParticleSystem() const { return _particleSystem; }

    void Awake() override;
    void Bind(Engine::FieldBinder& b);

private:
    Engine::ParticleSystem* _particleSystem = nullptr;
};

}  // namespace Game::Modules
