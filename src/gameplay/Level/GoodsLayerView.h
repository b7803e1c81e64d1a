#pragma once
#include <array>
#include <map>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"
#include "game/GameConstants.h"
#include "gameplay/Level/Fwd.h"

namespace Game::Level {

// One layer of up to three goods on fixed holders behind a shelf's front row.
class GoodsLayerView : public Engine::Component {
public:
    // Holder index -> good, or nullptr for an empty place. A holder that received no entry has no key:
    // when the layer reaches the front, such a slot keeps what it had.
    using GoodsByHolder =
        std::map<int, GoodView*, std::less<int>, Engine::SlabAllocator<std::pair<const int, GoodView*>>>;
    GoodsByHolder GoodsMap;
    // The template level generation copied this layer from (nullptr for a hand-made layer).
    const Engine::Template* Source = nullptr;

    // Enters the next holder's entry (a good, or nullptr for an empty place); a good becomes a child of
    // that holder at zero offset. Throws when the layer has no holder left for a good.
    void AddGood(GoodView* good);
    // Hand-made layers: every holder -> the first good on it or below it, or nullptr when bare.
    void GetProducts();
    // Empties GoodsMap; its entries are kept for the next AddGood, so refilling allocates nothing.
    void ClearGoods();
    // Back to a new copy's state, for a copy taken from the level pool: no entries, first holder next.
    void Renew();
    const Engine::SlabVector<Engine::SceneObject*>& Holders() const { return _holders; }

    void Bind(Engine::FieldBinder& b);

private:
    Engine::SlabVector<Engine::SceneObject*> _holders;
    int _index = 0;
    // Emptied entries of GoodsMap, kept for the next AddGood (a layer has at most one per holder).
    std::array<GoodsByHolder::node_type, GameConstants::GoodsPerLayer> _spare;
    size_t _spareCount = 0;
};

}  // namespace Game::Level
