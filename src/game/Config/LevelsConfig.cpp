#include "game/Config/LevelsConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    // In range for a loaded table (checked for every row); kept defined for one built in code.
    return int(std::clamp(FormulaCount(level), 0.0f, float(kMaxGoods)));
}

void LevelsConfig::Bind(Engine::FieldBinder& b) {
    b.Field("CalculateNominalGoodsCountByFormula", CalculateNominalGoodsCountByFormula);
    b.Optional("StartCount", _startCount);
    b.Optional("Multiplyer", _multiplyer);
    b.Optional("Curve", _curve);
    b.Field("Infos", Infos);
    if (Infos.size() < 2)
        b.Fail("Infos", "needs the tutorial level (entry 0) and at least one level after it");
    if (Infos.size() > size_t(kMaxLevels))
        b.Fail("Infos", "lists more than " + std::to_string(kMaxLevels) + " levels");
    b.Range("StartCount", _startCount, 0.0f, float(kMaxGoods));
    b.Range("Multiplyer", _multiplyer, 0.0f, 2.0f);
    b.Range("Curve", _curve, 0.0f, 10.0f);
    // Each level's count, from the formula or the row: the level view makes a layer for every three
    // goods, so a count out of range is a level that cannot be built (or a wrapped negative one).
    for (size_t level = 1; level < Infos.size(); ++level) {
        const float count = CalculateNominalGoodsCountByFormula ? FormulaCount(int(level))
                                                                : float(Infos[level].NominalGoodsCount);
        if (!(count >= 1.0f && count <= float(kMaxGoods)))
            b.Fail("Infos",
                   "level " + std::to_string(level) + " would hold " +
                       (std::isfinite(count) ? std::to_string(int64_t(std::clamp(count, -1e18f, 1e18f)))
                                             : std::string("no finite number of")) +
                       " goods" + (CalculateNominalGoodsCountByFormula ? " by the formula" : "") +
                       "; a level holds 1 to " + std::to_string(kMaxGoods));
    }
}

float LevelsConfig::FormulaCount(int level) const {
    const float exponent = std::pow(_multiplyer, _curve);
    return _startCount * std::pow(float(level), exponent);
}

SHELFMATCH_ASSET(Game::Config::LevelsConfig);

}  // namespace Game::Config
