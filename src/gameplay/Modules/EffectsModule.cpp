/*
 * Turns three level events into pooled particle bursts and gives each burst back when its time has
 * run out. The event handlers choose a pool and a point; SpawnEffect takes an effect from that
 * pool and records the two together, and OnTick ages the records and releases the finished ones.
 * Initialize and Dispose must stay mirror images, since each subscription made in one is removed
 * in the other.
 */
#include "gameplay/Modules/EffectsModule.h"

#include <algorithm>

#include "core/Pool/ComponentPoolFactory.h"
#include "core/Timer.h"
#include "engine/platform/Time.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/EffectView.h"

namespace Game::Modules {

EffectsModule::EffectsModule(EffectsModuleView* view) : Module(view) {
    _effects.reserve(kEffectsCapacity);
    _tickCopy.reserve(kEffectsCapacity);
}

void EffectsModule::Initialize() {
    _levelManager->ON_EXECUTE_HINT_TOOL.Add(Core::Callback(this, &EffectsModule::OnExecuteHintTool));
    _levelManager->ON_GOODS_POPPED.Add(Core::Callback(this, &EffectsModule::OnGoodsPopped));
    _levelManager->ON_LEVEL_WON.Add(Core::Callback(this, &EffectsModule::OnLevelWon));
    _timer->TICK.Add(Core::Callback(this, &EffectsModule::OnTick));
}

void EffectsModule::Dispose() {
    _levelManager->ON_EXECUTE_HINT_TOOL.Remove(Core::Callback(this, &EffectsModule::OnExecuteHintTool));
    _levelManager->ON_GOODS_POPPED.Remove(Core::Callback(this, &EffectsModule::OnGoodsPopped));
    _levelManager->ON_LEVEL_WON.Remove(Core::Callback(this, &EffectsModule::OnLevelWon));
    _timer->TICK.Remove(Core::Callback(this, &EffectsModule::OnTick));
}

void EffectsModule::OnExecuteHintTool(const std::vector<Level::GoodSlotView*>& slots) {
    for (Level::GoodSlotView* slot : slots) {
        if (!slot) continue;
        const glm::vec3 size = slot->ColliderSize();
        // Half a slot up and one slot depth towards the viewer, so the shelf does not hide the burst.
        SpawnEffect(_view->StarsPool, slot->Position() + glm::vec3(0.0f, 0.5f * size.y, -size.z));
    }
}

void EffectsModule::OnGoodsPopped(glm::vec3 position) {
    SpawnEffect(_view->BurstPool, position);
}

void EffectsModule::OnLevelWon() {
    if (!_view->CelebrationPool || !_levelView) return;
    // One burst in front of every shelf, so the whole wall goes off however it is laid out.
    for (Level::ShelfView* shelf : _levelView->Shelves()) {
        // A row without slots has no middle, and the index below would run past its end.
        if (shelf->FrontGoodsMap.empty()) continue;
        const Level::GoodSlotView* middle = shelf->FrontGoodsMap[shelf->FrontGoodsMap.size() / 2].first;
        const glm::vec3 size = middle->ColliderSize();
        SpawnEffect(_view->CelebrationPool,
                    middle->Position() + glm::vec3(0.0f, 0.5f * size.y, -2.0f * size.z));
    }
}

EffectView* EffectsModule::SpawnEffect(Core::ComponentPoolFactory* pool, const glm::vec3& position) {
    // The burst pool is optional and OnGoodsPopped passes it on unchecked, so null ends here with
    // nothing recorded.
    if (!pool) return nullptr;
    EffectView* effect = pool->Get<EffectView>();
    if (!effect) return nullptr;
    effect->Elapsed = 0;
    effect->SetPosition(position);
    // The pool switched it on (and so started it) where it last stood; start it again here.
    if (Engine::ParticleSystem* particles = effect->ParticleSystem()) {
        particles->Clear();
        particles->Play();
    }
    // The pool is kept beside the effect because the effects come from different pools and each
    // must return to its own.
    _effects.push_back({effect, pool});
    return effect;
}

void EffectsModule::OnTick() {
    // Finished effects are erased from _effects during the loop, which would invalidate an
    // iteration over it, so the loop walks a copy.
    _tickCopy.assign(_effects.begin(), _effects.end());
    const float dt = Engine::Time::deltaTime();
    for (const Playing& playing : _tickCopy) {
        EffectView* effect = playing.effect;
        effect->Elapsed += dt;
        // With a duration of 0.5 and ticks of 0.2 seconds, the effect reaches 0.2, 0.4 and 0.6,
        // and is released on the third tick.
        if (effect->Elapsed >= effect->Duration()) {
            playing.pool->Release(effect);
            std::erase_if(_effects, [effect](const Playing& p) { return p.effect == effect; });
        }
    }
}

}  // namespace Game::Modules
