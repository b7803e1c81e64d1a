#include "game/Config/LevelsConfig.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Config {

int LevelsConfig::GetNominalGoodsCount(int level) const {
    if (level < 0 || size_t(level) >= Infos.size())
        throw std::out_of_range("LevelsConfig: no level " + std::to_string(level) + " in Infos (" +
                                std::to_string(Infos.size()) + " entries)");
    const GoodConfigsInfo& info = Infos[size_t(level)];
    if (!CalculateNominalGoodsCountByFormula) return info.NominalGoodsCount;
    const float exponent = std::pow(_multiplyer, _curve);
    return int(_startCount * std::pow(float(level), exponent));
}

void LevelsConfig::Bind(Engine::FieldBinder& b) {
    b.Field("CalculateNominalGoodsCountByFormula", CalculateNominalGoodsCountByFormula);
    b.Optional("_startCount", _startCount);
    b.Optional("_multiplyer", _multiplyer);
    b.Optional("_curve", _curve);
    b.Field("Infos", Infos);
    if (Infos.empty()) b.Fail("Infos", "the level table is empty (entry 0 must be the tutorial level)");
}

SHELFMATCH_ASSET(Game::Config::LevelsConfig);

}  // namespace Game::Config
