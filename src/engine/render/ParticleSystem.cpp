/*
 * Emits and moves the particles of one effect on the CPU, leaving the drawing to the renderer,
 * which reads the live list. Play starts a cycle with a burst, and each Update passes the frame
 * time to Simulate, which ages, moves and compacts the particles, then emits more while the cycle
 * runs. Emission stops at maxParticles, so a full system drops new particles instead of replacing
 * old ones.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/platform/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// Effects draw from their own generator, so sparkles never shift the game's shared random sequence.
uint32_t g_seed = 0x9E3779B9u;
}  // namespace

float ParticleSystem::Next01() {
    // Zero means unseeded. Xorshift would stay at zero for good, so the new seed has its lowest
    // bit set.
    if (_rng == 0) _rng = (g_seed += 0x6D2B79F5u) | 1u;
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and does not round up to
    // 1.
    return float(_rng >> 8) / float(1u << 24);
}

float ParticleSystem::Range(glm::vec2 r) {
    return r.x + (r.y - r.x) * Next01();
}

void ParticleSystem::Play() {
    if (_particles.capacity() < size_t(std::max(0, maxParticles))) _particles.reserve(size_t(maxParticles));
    _playing = true;
    _time = 0;
    _emitCarry = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().position();
    const size_t cap = size_t(std::max(0, maxParticles));
    for (int k = 0; k < count && _particles.size() < cap; ++k) {
        // Uniform direction on the sphere, biased by `direction`.
        float z = Next01() * 2.0f - 1.0f, a = Next01() * 6.2831853f;
        float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        glm::vec3 dir(s * std::cos(a), s * std::sin(a), z);
        glm::vec3 biased = dir + direction;
        if (glm::dot(biased, biased) > 1e-8f) biased = glm::normalize(biased);
        Particle p;
        // The cube root spreads the points evenly through the sphere's volume; a plain random
        // radius would crowd them at the centre.
        p.position = origin + dir * shapeRadius * std::cbrt(Next01());
        p.velocity = biased * Range(startSpeed);
        p.lifetime = std::max(1e-3f, Range(startLifetime));
        p.size = Range(startSize);
        p.spin = Next01();
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Clamped at zero so a long step stops a particle instead of reversing it: drag 1 and dt 0.1
    // keep 0.9 of the speed.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    size_t live = 0;
    for (size_t k = 0; k < _particles.size(); ++k) {
        Particle p = _particles[k];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        // Survivors slide down over the dead in place, keeping their order.
        _particles[live++] = p;
    }
    _particles.resize(live);
    // New particles start after the live ones have moved, so a fresh burst is never aged by this step.
    if (_playing) {
        _time += dt;
        if (rateOverTime > 0) {
            // Fractions carry over between steps: 30 per second at dt 1/60 adds 0.5, so one
            // particle comes every second step. Time past the end of the cycle is cut off.
            _emitCarry += rateOverTime * std::min(dt, std::max(0.0f, duration - (_time - dt)));
            int n = int(_emitCarry);
            _emitCarry -= float(n);
            Emit(n);
        }
        if (_time >= duration) {
            if (looping && duration > 0) {
                // The overshoot is kept, so a step ending at 1.05 of a 1-second cycle starts the
                // next at 0.05.
                _time = std::fmod(_time, duration);
                Emit(burstCount);
            } else {
                _playing = false;
            }
        }
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Bind(FieldBinder& b) {
    b.Optional("duration", duration);
    b.Optional("looping", looping);
    b.Optional("playOnAwake", playOnAwake);
    b.Optional("maxParticles", maxParticles);
    b.Optional("burstCount", burstCount);
    b.Optional("rateOverTime", rateOverTime);
    b.Optional("startLifetime", startLifetime);
    b.Optional("startSpeed", startSpeed);
    b.Optional("startSize", startSize);
    b.Optional("startColor", startColor);
    b.Optional("endColor", endColor);
    b.Optional("endSizeFactor", endSizeFactor);
    b.Optional("gravity", gravity);
    b.Optional("drag", drag);
    b.Optional("shapeRadius", shapeRadius);
    b.Optional("direction", direction);
    b.Optional("additive", additive);
    b.Asset("texture", texture);
}

SHELFMATCH_COMPONENT(Engine::ParticleSystem);

}  // namespace Engine
