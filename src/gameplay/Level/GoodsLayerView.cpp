// Minimal until its screen/module lands.
#include "gameplay/Level/GoodsLayerView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/Level/GoodView.h"

namespace Game::Level {

void GoodsLayerView::AddGood(GoodView* good) {
    GoodsMap[_index] = good;
    if (good && size_t(_index) < _holders.size()) {
        good->transform().gameObject().SetParent(_holders[size_t(_index)], false);
        good->transform().SetLocalPosition(glm::vec3(0.0f));
        good->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    ++_index;
}

void GoodsLayerView::GetProducts() {
    GoodsMap.clear();
    for (size_t i = 0; i < _holders.size(); ++i)
        GoodsMap[int(i)] = _holders[i] ? _holders[i]->GetComponentInChildren<GoodView>(true) : nullptr;
}

void GoodsLayerView::Bind(Engine::FieldBinder& b) {
    b.ObjectRefs("Holders", _holders, true);
}

SHELFMATCH_COMPONENT(Game::Level::GoodsLayerView);

}  // namespace Game::Level
