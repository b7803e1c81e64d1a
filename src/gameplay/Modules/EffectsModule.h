#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "core/Fwd.h"
#include "core/Inject.h"
#include "core/Module.h"
#include "gameplay/Fwd.h"
#include "gameplay/Level/Fwd.h"
#include "gameplay/Modules/EffectsModuleView.h"
#include "gameplay/Modules/Fwd.h"

namespace Game::Modules {

// The level's particle bursts, each handed back to its pool once its particle system's duration has
// passed: sparkles in front of every slot the hint empties, a burst where a matched row pops, and the
// celebration over the wall when the level is won.
class EffectsModule : public Game::Core::Module<EffectsModuleView> {
    SHELFMATCH_INJECTABLE(EffectsModule, Game::Core::Module<EffectsModuleView>)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(private, Game::Level::LevelView, _levelView)

public:
    static constexpr size_t kEffectsCapacity = 32;  // reserved, so bursts allocate nothing

    explicit EffectsModule(EffectsModuleView* view);
    void Initialize() override;
    // Effects still playing are left as they are.
    void Dispose() override;

    void OnExecuteHintTool(const std::vector<Level::GoodSlotView*>& slots);
    void OnGoodsPopped(glm::vec3 position);
    void OnLevelWon();
    // Takes an effect from `pool`, places it and (re)starts it there.
    EffectView* SpawnEffect(Core::ComponentPoolFactory* pool, const glm::vec3& position);
    void OnTick();

    struct Playing {
        EffectView* effect;
        Core::ComponentPoolFactory* pool;
    };
    const std::vector<Playing>& Effects() const { return _effects; }

private:
    std::vector<Playing> _effects;  // playing, in spawn order
    std::vector<Playing> _tickCopy;
};

}  // namespace Game::Modules
