/*
 * Condenses a board into one line of text by hashing its goods with 64-bit FNV-1a. The hash
 * depends on the order of the visit: shelves, then front slots, then layers.
 */
#include "gameplay/Level/BoardDigest.h"

#include <cinttypes>
#include <cstdio>

#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/GoodsLayerView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelModel.h"

namespace Game::Level {

std::string BoardDigest(const LevelView& level, const Gameplay::LevelModel& model) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Feeds all eight bytes, lowest first, so the result does not depend on the machine's byte
    // order.
    auto mix = [&h](int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= uint64_t(v >> (i * 8)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (const ShelfView* shelf : level.Shelves()) {
        // The markers -1 and -2 open a shelf and a layer, so the same goods divided differently
        // feed a different sequence. A null layer still leaves its marker.
        mix(-1);
        for (auto& [slot, good] : shelf->FrontGoodsMap) mix(good ? good->ID : 0);
        for (const GoodsLayerView* layer : shelf->Layers) {
            mix(-2);
            if (!layer) continue;
            for (auto& [holder, good] : layer->GoodsMap) {
                mix(holder);
                mix(good ? good->ID : 0);
            }
        }
    }
    char text[160];
    std::snprintf(text, sizeof text, "level %d stars %d time %.3f board %016" PRIx64, model.Level,
                  model.Stars, model.Time.TotalSeconds(), h);
    return text;
}

}  // namespace Game::Level
