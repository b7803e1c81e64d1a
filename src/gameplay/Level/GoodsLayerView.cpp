/*
 * Fills a layer's holders in order through a running index that AddGood advances and Renew
 * rewinds, or rebuilds the whole map from the scene in GetProducts. Map nodes taken out by
 * ClearGoods wait in a small spare array until AddGood needs them again.
 */
#include "gameplay/Level/GoodsLayerView.h"

#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/GameConstants.h"
#include "gameplay/Level/GoodView.h"

namespace Game::Level {

void GoodsLayerView::AddGood(GoodView* good) {
    if (good) {
        if (size_t(_index) >= _holders.size() || !_holders[size_t(_index)])
            throw std::out_of_range("GoodsLayerView " + gameObject().Path() + ": no holder " +
                                    std::to_string(_index) + " for a good");
        good->SetParentAndReset(*_holders[size_t(_index)]);
    }
    if (auto it = GoodsMap.find(_index); it != GoodsMap.end()) {
        it->second = good;
    } else if (_spareCount > 0) {
        // A node's key can be changed only while it is outside the map, so it is set here, before
        // the insert.
        auto node = std::move(_spare[--_spareCount]);
        node.key() = _index;
        node.mapped() = good;
        GoodsMap.insert(std::move(node));
    } else {
        GoodsMap[_index] = good;
    }
    ++_index;
}

void GoodsLayerView::ClearGoods() {
    while (!GoodsMap.empty()) {
        auto node = GoodsMap.extract(GoodsMap.begin());
        // A node that finds no room among the spares is freed at the end of this pass.
        if (_spareCount < _spare.size()) _spare[_spareCount++] = std::move(node);
    }
}

void GoodsLayerView::Renew() {
    ClearGoods();
    // ClearGoods leaves the index alone; without this reset a reused layer would go on past its
    // last holder.
    _index = 0;
}

void GoodsLayerView::GetProducts() {
    GoodsMap.clear();
    for (size_t i = 0; i < _holders.size(); ++i)
        GoodsMap[int(i)] = _holders[i] ? _holders[i]->GetComponentInChildren<GoodView>(true) : nullptr;
}

void GoodsLayerView::Bind(Engine::FieldBinder& b) {
    b.ObjectRefs("Holders", _holders, true);
    if (_holders.size() != size_t(GameConstants::GoodsPerLayer))
        b.Fail("Holders", "a layer needs exactly " + std::to_string(GameConstants::GoodsPerLayer) +
                              " holders, one behind each front slot");
}

SHELFMATCH_COMPONENT(Game::Level::GoodsLayerView);

}  // namespace Game::Level
