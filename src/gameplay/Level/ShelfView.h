// Minimal until its screen/module lands.
#pragma once
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Level {

class GoodSlotView;
class GoodsLayerView;
class GoodView;

// A shelf: a front row of three slots and the layers waiting behind it, front-most first.
class ShelfView : public Engine::Component {
public:
    std::vector<GoodsLayerView*> Layers;
    // Front slot -> the good standing in it (or nullptr), in the order of _slots.
    std::vector<std::pair<GoodSlotView*, GoodView*>> FrontGoodsMap;

    const std::vector<GoodSlotView*>& Slots() const { return _slots; }
    // Collects the hand-made layers below the shelf (tutorial level).
    void GetLayers();

    void Awake() override;
    void Bind(Engine::FieldBinder& b);

private:
    std::vector<GoodSlotView*> _slots;
};

}  // namespace Game::Level
