// Minimal until its screen/module lands.
#include "gameplay/Level/LevelView.h"

#include <string>

#include "core/Log.h"
#include "core/Utilities/MathUtil.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/Config/GameConfig.h"
#include "game/GameConstants.h"
#include "gameplay/Level/ShelfView.h"

namespace Game::Level {

void LevelView::Awake() {
    _shelfs.clear();
    gameObject().GetComponentsInChildren(_shelfs, true);
}

void LevelView::GenerateGoods(const Config::GameConfig& config, int level, Managers::ResourcesManager&,
                              Managers::GameManager&) {
    Duration = _durationDefault;
    if (level == 0) {
        for (ShelfView* shelf : _shelfs) shelf->GetLayers();
        return;
    }
    const int nominal = config.LevelsConfig->GetNominalGoodsCount(level);
    const int goods = ::Utilities::MathUtil::RoundUpMultiple(nominal, GameConstants::GoodsPerLayer);
    Game::Core::Log::Info("Level: " + std::to_string(level) + " Nominal: " + std::to_string(nominal) +
                          " Goods: " + std::to_string(goods));
    const bool isShort =
        config.DurationShortLevelMultiple != 0 && level % config.DurationShortLevelMultiple == 0;
    const float perGood = isShort ? config.DurationShort : config.DurationNormal;
    Duration = int(perGood * float(goods));
}

SHELFMATCH_COMPONENT(Game::Level::LevelView);

}  // namespace Game::Level
