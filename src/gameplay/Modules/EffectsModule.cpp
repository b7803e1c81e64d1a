#include "gameplay/Modules/EffectsModule.h"

#include <algorithm>

#include "core/Timer.h"
#include "engine/platform/Time.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/EffectView.h"
#include "core/Pool/ComponentPoolFactory.h"

namespace Game::Modules {

EffectsModule::EffectsModule(EffectsModuleView* view) : Module(view) {
    _effects.reserve(_effectsCapacity);
    _tickCopy.reserve(_effectsCapacity);
}

void EffectsModule::Initialize() {
    _levelManager->ON_EXECUTE_HINT_TOOL.Add(Callback(this, &EffectsModule::OnExecuteHintTool));
    _timer->TICK.Add(Callback(this, &EffectsModule::OnTick));
}

void EffectsModule::Dispose() {
    _levelManager->ON_EXECUTE_HINT_TOOL.Remove(Callback(this, &EffectsModule::OnExecuteHintTool));
    _timer->TICK.Remove(Callback(this, &EffectsModule::OnTick));
}

void EffectsModule::OnExecuteHintTool(const std::vector<Level::GoodSlotView*>& slots) {
    for (Level::GoodSlotView* slot : slots) {
        if (!slot) continue;
        const glm::vec3 size = slot->ColliderSize();
        // Half a slot up and one slot depth towards the viewer, so the shelf does not hide the burst.
        SpawnEffect(slot->Position() + glm::vec3(0.0f, 0.5f * size.y, -size.z));
    }
}

void EffectsModule::SpawnEffect(const glm::vec3& position) {
    EffectView* effect = _view->StarsPool->Get<EffectView>();
    if (!effect) return;
    effect->Elapsed = 0;
    effect->SetPosition(position);
    _effects.push_back(effect);
}

void EffectsModule::OnTick() {
    _tickCopy.assign(_effects.begin(), _effects.end());
    const float dt = Engine::Time::deltaTime();
    for (EffectView* effect : _tickCopy) {
        effect->Elapsed += dt;
        if (effect->Elapsed >= effect->Duration()) {
            RemoveEffect(effect);
            _effects.erase(std::find(_effects.begin(), _effects.end(), effect));
        }
    }
}

void EffectsModule::RemoveEffect(EffectView* effect) {
    _view->StarsPool->Release(effect);
}

}  // namespace Game::Modules
