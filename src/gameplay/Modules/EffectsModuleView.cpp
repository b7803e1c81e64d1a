/*
 * Binds the three pools to their authored names; the burst and celebration pools may stay null,
 * and the module checks for that.
 */
#include "gameplay/Modules/EffectsModuleView.h"

#include "core/Pool/ComponentPoolFactory.h"
#include "engine/scene/ComponentRegistry.h"

namespace Game::Modules {

void EffectsModuleView::Bind(Engine::FieldBinder& b) {
    b.Ref("starsPool", StarsPool, true);
    b.Ref("burstPool", BurstPool);
    b.Ref("celebrationPool", CelebrationPool);
}

}  // namespace Game::Modules

SHELFMATCH_COMPONENT(Game::Modules::EffectsModuleView);
