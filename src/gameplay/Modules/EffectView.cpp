/*
 * Finds the particle system a pooled effect plays and throws on waking if there is none, so a
 * wrongly authored template shows up before its first burst.
 */
#include "gameplay/Modules/EffectView.h"

#include <stdexcept>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Game::Modules {

void EffectView::Bind(Engine::FieldBinder& b) {
    b.Ref("particleSystem", _particleSystem);
}

void EffectView::Awake() {
    if (!_particleSystem) _particleSystem = gameObject().GetComponent<Engine::ParticleSystem>();
    if (!_particleSystem)
        throw std::logic_error("EffectView " + gameObject().Path() + " has no ParticleSystem");
}

float EffectView::Duration() const {
    // With no particle system the length is zero, which OnTick treats as already finished.
    return _particleSystem ? _particleSystem->duration : 0.0f;
}

void EffectView::SetPosition(const glm::vec3& world) {
    transform().SetPosition(world);
}

}  // namespace Game::Modules

SHELFMATCH_COMPONENT(Game::Modules::EffectView);
