#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "core/Inject.h"
#include "core/Module.h"
#include "gameplay/Modules/EffectsModuleView.h"

namespace Game::Core {
class Timer;
}
namespace Game::Level {
class GoodSlotView;
}
namespace Game::Managers {
class LevelManager;
}

namespace Game::Modules {

class EffectView;

// A sparkle burst in front of every slot the hint tool empties, handed back to its pool once its
// particle system's duration has passed.
class EffectsModule : public Game::Core::Module<EffectsModuleView> {
    SHELFMATCH_INJECTABLE(EffectsModule, Game::Core::Module<EffectsModuleView>)
    SHELFMATCH_INJECT(private, Game::Managers::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)

public:
    static constexpr size_t _effectsCapacity = 16;  // reserved, so bursts allocate nothing

    explicit EffectsModule(EffectsModuleView* view);
    void Initialize() override;
    // Effects still playing are left as they are.
    void Dispose() override;

    void OnExecuteHintTool(const std::vector<Level::GoodSlotView*>& slots);
    void SpawnEffect(const glm::vec3& position);
    void OnTick();
    const std::vector<EffectView*>& Effects() const { return _effects; }

private:
    void RemoveEffect(EffectView* effect);

    std::vector<EffectView*> _effects;  // playing, in spawn order
    std::vector<EffectView*> _tickCopy;
};

}  // namespace Game::Modules
