/*
 * Launches pooled stars and returns them to the pool on arrival. SpawnParticles sends the first
 * star immediately and leaves the rest to a Routine, which Update counts down. SpawnOne aims each
 * star at _starEnd and listens for its end; OnMoveComplete then reports the arrival and releases
 * the sprite.
 */
#include "gameplay/Modules/UISpritesModuleView.h"

#include <glm/geometric.hpp>

#include "core/Pool/ComponentPoolFactory.h"
#include "engine/platform/Random.h"
#include "engine/platform/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Modules/SpriteView.h"

namespace Game::Modules {

namespace {
glm::vec3 InsideUnitSphere() {
    // Draws points in the enclosing cube until one falls inside the sphere, which spreads them
    // evenly through its volume.
    for (;;) {
        const glm::vec3 p(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                          Engine::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
}  // namespace

void UISpritesModuleView::Bind(Engine::FieldBinder& b) {
    b.Ref("starEnd", _starEnd, true);
    b.Ref("starsPool", _starsPool, true);
}

void UISpritesModuleView::Awake() {
    _routines.reserve(kRoutinesCapacity);
}

void UISpritesModuleView::SpawnParticles(int count, const glm::vec3& startPosition) {
    if (count <= 0) return;
    SpawnOne(startPosition);
    // A count of 3 leaves 2 here, due about 0.1 and 0.2 seconds later.
    if (count > 1) _routines.push_back({count - 1, startPosition, _spawnDelay, Engine::Time::frameCount()});
}

void UISpritesModuleView::SpawnOne(const glm::vec3& startPosition) {
    SpriteView* sprite = _starsPool->Get<SpriteView>();
    if (!sprite) {
        // No star to show: count it as landed, so nothing waits for it.
        ON_ONE_SPRITE_MOVE_COMPLETE.Invoke();
        return;
    }
    Engine::RectTransform* rect = sprite->Transform();
    rect->ForceUpdate();
    // The position must be set before DoIntroAnimation, which reads it back as the start of the
    // scatter. Zero scale hides the size left by an earlier flight.
    rect->SetScreenPosition({startPosition.x, startPosition.y});
    sprite->transform().SetLocalScale(glm::vec3(0.0f));
    const glm::vec2 end = _starEnd->ScreenPosition();
    sprite->DoIntroAnimation(startPosition + InsideUnitSphere() * _spriteRadius,
                             glm::vec3(end.x, end.y, startPosition.z));
    sprite->ON_MOVE_COMPLETE.Add(Core::Callback(this, &UISpritesModuleView::OnMoveComplete));
}

void UISpritesModuleView::Update() {
    const float dt = Engine::Time::deltaTime();
    // Index loop: a spawn may add a routine (through a listener) while this runs.
    for (size_t i = 0; i < _routines.size();) {
        Routine& r = _routines[i];
        // Skips a routine added this frame, even by a listener during this loop, since dt covers
        // time before it began.
        if (r.frame == Engine::Time::frameCount()) {
            ++i;
            continue;
        }
        r.wait -= dt;
        if (r.wait > 0) {
            ++i;
            continue;
        }
        // Copied because the erase below ends the life of r, and SpawnOne may grow the vector.
        // That is also why SpawnOne comes last.
        const glm::vec3 start = r.start;
        // Adding the delay keeps the overshoot: a wait of -0.02 becomes 0.08, so the average pace
        // holds. A routine still launches at most one star per frame.
        r.wait += _spawnDelay;
        const bool last = --r.remaining <= 0;
        if (last)
            _routines.erase(_routines.begin() + long(i));
        else
            ++i;
        SpawnOne(start);
    }
}

void UISpritesModuleView::OnMoveComplete(SpriteView* sprite) {
    // The sprite will be reused, so its listener is removed before release; SpawnOne adds it again
    // for the next flight.
    sprite->ON_MOVE_COMPLETE.Remove(Core::Callback(this, &UISpritesModuleView::OnMoveComplete));
    ON_ONE_SPRITE_MOVE_COMPLETE.Invoke();
    _starsPool->Release(sprite);
}

}  // namespace Game::Modules

SHELFMATCH_COMPONENT(Game::Modules::UISpritesModuleView);
