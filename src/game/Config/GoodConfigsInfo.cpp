/*
 * Reads one level-table row and bounds its numbers.
 */
#include "game/Config/GoodConfigsInfo.h"

#include "engine/scene/FieldBinder.h"
#include "engine/scene/Template.h"

namespace Game::Config {

void GoodConfigsInfo::Bind(Engine::FieldBinder& b) {
    b.Field("NominalGoodsCount", NominalGoodsCount);
    // Zero passes here; LevelsConfig::Bind demands at least one good from the levels after entry
    // 0.
    b.Range("NominalGoodsCount", NominalGoodsCount, 0, 3000);
    b.Optional("SecondsPerGood", SecondsPerGood);
    b.Range("SecondsPerGood", SecondsPerGood, 0.0f, 600.0f);
    b.Asset("Prefab", Prefab, true);
}

}  // namespace Game::Config
