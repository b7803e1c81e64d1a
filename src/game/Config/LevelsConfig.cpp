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
    b.Optional("StartCount", _startCount);
    b.Optional("Multiplyer", _multiplyer);
    b.Optional("Curve", _curve);
    b.Field("Infos", Infos);
    if (Infos.size() < 2)
        b.Fail("Infos", "needs the tutorial level (entry 0) and at least one level after it");
}

SHELFMATCH_ASSET(Game::Config::LevelsConfig);

}  // namespace Game::Config
