// Minimal until its screen/module lands.
#include "gameplay/Level/ShelfView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/GoodsLayerView.h"

namespace Game::Level {

void ShelfView::Awake() {
    FrontGoodsMap.clear();
    for (GoodSlotView* slot : _slots) FrontGoodsMap.emplace_back(slot, nullptr);
}

void ShelfView::GetLayers() {
    Layers.clear();
    gameObject().GetComponentsInChildren(Layers, true);
    for (GoodsLayerView* layer : Layers) layer->GetProducts();
}

void ShelfView::Bind(Engine::FieldBinder& b) {
    b.Refs("Slots", _slots, true);
}

SHELFMATCH_COMPONENT(Game::Level::ShelfView);

}  // namespace Game::Level
