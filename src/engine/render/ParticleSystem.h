#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Fwd.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    float spin = 0;  // random 0..1, lets sprites differ
};

// CPU particles: a burst (and optionally a steady rate) emitted from a small sphere around the object,
// pulled by gravity, fading through the colour over lifetime, drawn as camera-facing soft sprites on the
// object's layer. Simulated in Update on every backend, so durations hold headless too; only drawing needs
// GL. A system plays from OnEnable when playOnAwake is set, which is how pooled effects restart.
//
// Authored: {"type": "ParticleSystem", "duration": 1.0, "burstCount": 24, "startLifetime": [0.5, 0.9],
//   "startSpeed": [2, 4], "startSize": [0.08, 0.2], "startColor": "#FFE58AFF", "endColor": "#FF9F4300",
//   "gravity": [0, -6, 0], "shapeRadius": 0.1, "additive": true, ...} (every field optional).
class ParticleSystem : public Component {
public:
    // Main module.
    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;
    int maxParticles = 64;
    // Emission.
    int burstCount = 20;        // emitted at the start of each cycle
    float rateOverTime = 0.0f;  // particles per second during a cycle
    // Per particle, uniform in [x, y].
    glm::vec2 startLifetime{0.6f, 1.0f};
    glm::vec2 startSpeed{1.5f, 3.5f};
    glm::vec2 startSize{0.08f, 0.18f};
    Color startColor{1.0f, 0.93f, 0.55f, 1.0f};
    Color endColor{1.0f, 0.62f, 0.25f, 0.0f};  // colour over lifetime runs from startColor to this
    float endSizeFactor = 0.4f;                // size at the end of life relative to the start
    glm::vec3 gravity{0.0f, -5.0f, 0.0f};
    float drag = 1.0f;          // velocity loss per second (fraction)
    float shapeRadius = 0.1f;   // emitted from a sphere of this radius, moving outwards
    glm::vec3 direction{0.0f};  // added to each start direction before normalising (e.g. [0, 1, 0] sprays up)
    bool additive = true;       // glowing sparkles; false blends normally
    std::shared_ptr<Texture> texture;  // optional sprite; a soft round sprite otherwise

    void Play();
    // Stops emitting; live particles fade out unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emitting, or particles still alive.
    bool isPlaying() const { return _playing || !_particles.empty(); }
    bool isEmitting() const { return _playing; }
    float time() const { return _time; }  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return _particles; }
    int particleCount() const { return int(_particles.size()); }

    // Advances the simulation (Update calls it with the frame time); public for tools and tests.
    void Simulate(float deltaTime);
    // Emits `count` particles now.
    void Emit(int count);
    // Fixes this system's random sequence (by default every system gets its own).
    void SetRandomSeed(uint32_t seed) { _rng = seed ? seed : 1u; }

    void OnEnable() override;
    void Update() override;
    void Bind(FieldBinder& b);

private:
    float Range(glm::vec2 r);
    float Next01();

    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0;
    float _emitCarry = 0;
    uint32_t _rng = 0;
};

}  // namespace Engine
