/*
 * Keeps track of which good stands in which front slot, as a short list of pairs searched in
 * order. Awake builds one empty entry per bound slot, so until it has run lookups find nothing and
 * SetFrontGood has no effect.
 */
#include "gameplay/Level/ShelfView.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/GameConstants.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/GoodsLayerView.h"

namespace Game::Level {

void ShelfView::Awake() {
    FrontGoodsMap.clear();
    FrontGoodsMap.reserve(_slots.size());
    for (GoodSlotView* slot : _slots) FrontGoodsMap.emplace_back(slot, nullptr);
}

int ShelfView::SlotIndex(const GoodSlotView* slot) const {
    if (!slot) return -1;
    for (size_t i = 0; i < FrontGoodsMap.size(); ++i)
        if (FrontGoodsMap[i].first == slot) return int(i);
    // The -1 makes FrontGood return nullptr and SetFrontGood do nothing.
    return -1;
}

GoodView* ShelfView::FrontGood(const GoodSlotView* slot) const {
    const int i = SlotIndex(slot);
    return i < 0 ? nullptr : FrontGoodsMap[size_t(i)].second;
}

void ShelfView::SetFrontGood(const GoodSlotView* slot, GoodView* good) {
    const int i = SlotIndex(slot);
    if (i >= 0) FrontGoodsMap[size_t(i)].second = good;
}

int ShelfView::FrontGoodsCount() const {
    int n = 0;
    for (auto& [slot, good] : FrontGoodsMap) n += good != nullptr;
    return n;
}

void ShelfView::GetLayers() {
    Layers.clear();
    gameObject().GetComponentsInChildren(Layers, true);
    // No AddGood call ever filled these layers, so each one reads its goods from the scene.
    for (GoodsLayerView* layer : Layers) layer->GetProducts();
}

void ShelfView::Bind(Engine::FieldBinder& b) {
    b.Refs("Slots", _slots, true);
    // A layer has the same number of holders, so holder index i stands behind slot index i.
    if (_slots.size() != size_t(GameConstants::GoodsPerLayer))
        b.Fail("Slots",
               "a shelf needs exactly " + std::to_string(GameConstants::GoodsPerLayer) + " front slots");
}

SHELFMATCH_COMPONENT(Game::Level::ShelfView);

}  // namespace Game::Level
