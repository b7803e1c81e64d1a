#pragma once
#include <vector>

#include "game/Config/GoodConfigsInfo.h"

namespace Game::Config {

// The level table, indexed by level number; entry 0 is the tutorial level.
class LevelsConfig {
public:
    bool CalculateNominalGoodsCountByFormula = false;
    float _startCount = 18.0f;
    float _multiplyer = 0.45f;
    float _curve = 1.0f;
    std::vector<GoodConfigsInfo> Infos;

    // _startCount * level ^ (_multiplyer ^ _curve) in single precision, truncated; or the row's
    // NominalGoodsCount when the formula is off. The row must exist in both modes.
    int GetNominalGoodsCount(int level) const;

    // Bounds of the table checked at load: rows, and goods on one level.
    static constexpr int kMaxLevels = 100000;
    static constexpr int kMaxGoods = 3000;

    void Bind(Engine::FieldBinder& b);

private:
    float FormulaCount(int level) const;
};

}  // namespace Game::Config
