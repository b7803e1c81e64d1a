#pragma once
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"
#include "gameplay/Level/Fwd.h"

namespace Game::Level {

// A shelf: a front row of three slots and the layers waiting behind it, front-most first.
class ShelfView : public Engine::Component {
public:
    using FrontEntry = std::pair<GoodSlotView*, GoodView*>;

    std::vector<GoodsLayerView*> Layers;
    // Front slot -> the good standing in it (nullptr: empty), one entry per slot in the order of the
    // authored slots; the keys never change, and a slot's index is its position here.
    std::vector<FrontEntry> FrontGoodsMap;

    const std::vector<GoodSlotView*>& Slots() const { return _slots; }
    bool HasSlot(const GoodSlotView* slot) const { return SlotIndex(slot) >= 0; }
    int SlotIndex(const GoodSlotView* slot) const;
    // The good in `slot`, or nullptr (also for a slot of another shelf).
    GoodView* FrontGood(const GoodSlotView* slot) const;
    // Sets the entry of one of this shelf's slots; a slot of another shelf is ignored.
    void SetFrontGood(const GoodSlotView* slot, GoodView* good);
    int FrontGoodsCount() const;

    // Collects the hand-made layers below the shelf (tutorial level).
    void GetLayers();

    void Awake() override;
    void Bind(Engine::FieldBinder& b);

private:
    std::vector<GoodSlotView*> _slots;
};

}  // namespace Game::Level
