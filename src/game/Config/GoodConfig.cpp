/*
 * Reads one kind of good from its asset and bounds its ID.
 */
#include "game/Config/GoodConfig.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/Template.h"

namespace Game::Config {

void GoodConfig::Bind(Engine::FieldBinder& b) {
    b.Field("ID", ID);
    // GameConfig::Bind is stricter for default goods, whose ID must match their position.
    b.Range("ID", ID, 0, 100000);
    b.Field("IsPremium", IsPremium);
    b.Asset("Prefab", Prefab, true);
}

SHELFMATCH_ASSET(Game::Config::GoodConfig);

}  // namespace Game::Config
