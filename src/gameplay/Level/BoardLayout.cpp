/*
 * Copies a level's scene objects into plain rows of kinds and counts the goods in them. Places
 * start as kEmpty and are overwritten only where a good stands.
 */
#include "gameplay/Level/BoardLayout.h"

#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/GoodsLayerView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"

namespace Game::Level {

BoardLayout BoardLayout::Read(const LevelView& level) {
    BoardLayout board;
    board.shelves.reserve(level.Shelves().size());
    for (const ShelfView* view : level.Shelves()) {
        Shelf& shelf = board.shelves.emplace_back();
        // Both bounds matter: slots past the third are ignored, and a shorter front row leaves the
        // rest kEmpty.
        for (size_t i = 0; i < view->FrontGoodsMap.size() && i < shelf.front.size(); ++i)
            if (const GoodView* good = view->FrontGoodsMap[i].second) shelf.front[i] = good->ID;
        shelf.layers.reserve(view->Layers.size());
        for (const GoodsLayerView* layer : view->Layers) {
            Row& row = shelf.layers.emplace_back(Row{kEmpty, kEmpty, kEmpty});
            // The holder number is the place in the row; numbers outside 0 to 2 are dropped.
            for (auto& [holder, good] : layer->GoodsMap)
                if (good && holder >= 0 && holder < int(row.size())) row[size_t(holder)] = good->ID;
        }
    }
    return board;
}

int BoardLayout::GoodsCount() const {
    int n = 0;
    for (const Shelf& shelf : shelves) {
        // Each comparison adds 0 or 1, so a row {4, -1, 4} adds 2.
        for (int kind : shelf.front) n += kind != kEmpty;
        for (const Row& layer : shelf.layers)
            for (int kind : layer) n += kind != kEmpty;
    }
    return n;
}

}  // namespace Game::Level
