/*
 * Builds a level's board. GenerateGoods works out the number of goods, the clock and the number of
 * layers, places the layers round the shelves, lists the kinds for each depth and shuffles each
 * list over that depth's layers. An installed judge may refuse a deal, which is then shuffled
 * again up to a limit, and only the deal that stands is turned into goods. Layers and goods come
 * from the scene's LevelPool, and ParkGenerated gives them back. Level 0 skips all this and
 * collects its hand-made layers.
 */
#include "gameplay/Level/LevelView.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "core/Log.h"
#include "core/Utilities/ListUtils.h"
#include "core/Utilities/MathUtil.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/Config/GameConfig.h"
#include "game/GameConstants.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ResourcesManager.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/GoodsLayerView.h"
#include "gameplay/Level/LevelPool.h"
#include "gameplay/Level/ShelfView.h"

namespace Game::Level {

namespace {
constexpr int kPerLayer = GameConstants::GoodsPerLayer;
DealJudge* s_dealJudge = nullptr;

// The dealing's work lists, kept from one generation to the next so that a level like the last one
// allocates none of them (levels are generated on the main thread, one at a time). Only the first
// `depths` lists of each are in use.
struct DealBuffers {
    std::vector<std::vector<GoodsLayerView*>> layersAtDepth;
    std::vector<std::vector<Config::GoodConfig*>> entriesAtDepth;
    std::vector<std::vector<std::array<Config::GoodConfig*, kPerLayer>>> dealt;
    std::vector<std::vector<int>> filled;  // entries per layer, by depth
    std::vector<Config::GoodConfig*> pool, entries;
};
DealBuffers& Buffers() {
    static DealBuffers buffers;
    return buffers;
}
template <class T>
void ClearLists(std::vector<std::vector<T>>& lists, size_t count) {
    // The outer vector grows but never shrinks, and lists past `count` are cleared as well, so no
    // entry of a deeper earlier level is left behind.
    if (lists.size() < count) lists.resize(count);
    for (auto& list : lists) list.clear();
}
}  // namespace

void LevelView::Awake() {
    _shelves.clear();
    gameObject().GetComponentsInChildren(_shelves, true);
}

std::vector<Config::GoodConfig*> LevelView::BuildPool(const Config::GameConfig& config,
                                                      const std::vector<int>& goodsPurchased) {
    std::vector<Config::GoodConfig*> pool;
    BuildPool(config, goodsPurchased, pool);
    return pool;
}

void LevelView::BuildPool(const Config::GameConfig& config, const std::vector<int>& goodsPurchased,
                          std::vector<Config::GoodConfig*>& pool) {
    pool.clear();
    for (auto& [id, good] : config.DefaultGoodsMap) pool.push_back(good.get());
    for (int id : goodsPurchased) {
        Config::GoodConfig* good = config.GoodsMap.Find(id);
        // An ID without a config is skipped. A kind already in the pool is not added again, since
        // a second entry would get it dealt twice in each round of the pool.
        if (good && std::find(pool.begin(), pool.end(), good) == pool.end()) pool.push_back(good);
    }
}

void LevelView::GenerateGoods(const Config::GameConfig& config, int level,
                              Managers::ResourcesManager& resourcesManager,
                              Managers::GameManager& gameManager) {
    Duration = _durationDefault;
    if (level == 0) {
        for (ShelfView* shelf : _shelves) shelf->GetLayers();
        return;
    }

    const int nominal = config.LevelsConfig->GetNominalGoodsCount(level);
    // Goods are matched in threes, so the count is rounded up to whole triples: a nominal 40
    // becomes 42.
    const int goods = Core::MathUtil::RoundUpMultiple(nominal, kPerLayer);
    Game::Core::Log::Info("Level: " + std::to_string(level) + " Nominal: " + std::to_string(nominal) +
                          " Goods: " + std::to_string(goods));

    const bool isShort =
        config.DurationShortLevelMultiple != 0 && level % config.DurationShortLevelMultiple == 0;
    float perGood = isShort ? config.DurationShort : config.DurationNormal;
    // A row of the level table may set its own clock; a short-clock level keeps its step below it.
    const auto& infos = config.LevelsConfig->Infos;
    // A level past the end of the table, or a row without a positive value, keeps the config's
    // rate. On a short level the row's value is scaled by the ratio of the two config rates: with
    // 5 normal and 4 short, a row's 3 becomes 3 * 0.8 = 2.4 seconds per good.
    if (level < int(infos.size()) && infos[size_t(level)].SecondsPerGood > 0) {
        const float own = infos[size_t(level)].SecondsPerGood;
        perGood =
            isShort && config.DurationNormal > 0 ? own * (config.DurationShort / config.DurationNormal) : own;
    }
    // The fraction is cut off: 2.4 seconds for each of 42 goods is 100.8, which gives a clock of
    // 100.
    Duration = int(perGood * float(goods));

    const std::string where = "level " + std::to_string(level) + " (" + gameObject().name() + ")";
    if (_shelves.empty()) throw std::runtime_error(where + ": the level template has no ShelfView");

    // Layers, dealt round the shelves; a layer's depth is its index on its shelf.
    const int shelfCount = int(_shelves.size());
    const int triples = goods / kPerLayer;
    // Each depth gives up one layer's worth of places to the empty ones, so there must be more
    // layers than triples. For 42 goods on 4 shelves there are 14 triples, 14 / 4 = 3 in whole
    // numbers, and 14 + 9 = 23 layers, which makes six depths, the last with only 3 layers.
    const int layerCount =
        triples + Core::MathUtil::RoundUpMultiple(kPerLayer * (triples / shelfCount), kPerLayer);
    const auto layerTemplate = resourcesManager.LoadGoodsLayer();
    if (!layerTemplate)
        throw std::runtime_error(where + ": no layer template at " +
                                 std::string(Managers::ResourcesManager::kGoodsLayerPath));
    LevelPool& kept = LevelPool::Of(gameObject().scene());
    DealBuffers& buffers = Buffers();
    auto& layersAtDepth = buffers.layersAtDepth;
    // The number of depths is not known yet, so the old lists are only emptied here and more are
    // added as the layers are placed.
    ClearLists(layersAtDepth, 0);
    size_t depths = 0;
    for (ShelfView* shelf : _shelves)
        shelf->Layers.reserve(shelf->Layers.size() + size_t((layerCount + shelfCount - 1) / shelfCount));
    for (int k = 0; k < layerCount; ++k) {
        ShelfView* shelf = _shelves[size_t(k % shelfCount)];
        bool reused = false;
        Engine::SceneObject& object = kept.Take(layerTemplate, shelf->gameObject(), reused);
        auto* layer = object.GetComponent<GoodsLayerView>();
        if (!layer) {
            // The copy already hangs under the shelf, so it is destroyed before the throw rather
            // than left there.
            object.Destroy();
            throw std::runtime_error(where + ": the layer template's root has no GoodsLayerView");
        }
        if (reused) layer->Renew();
        layer->Source = layerTemplate.get();
        Engine::Transform& t = object.transform();
        t.SetLocalPosition(t.localPosition() + glm::vec3(0.0f, 0.0f, _shelfPositionZ));
        shelf->Layers.push_back(layer);
        // As long as the shelves start without layers, layer k lands at depth k / shelfCount as
        // entry k % shelfCount: on 4 shelves, layer 13 is entry 1 of depth 3. The board built for
        // the judge relies on this order to find a layer's shelf.
        const size_t depth = shelf->Layers.size() - 1;
        if (layersAtDepth.size() <= depth) layersAtDepth.resize(depth + 1);
        depths = std::max(depths, depth + 1);
        layersAtDepth[depth].push_back(layer);
        object.SetName(std::to_string(depth));
    }

    // Kinds go out in whole triples, front depth first, following the pool and wrapping round it.
    std::vector<Config::GoodConfig*>& pool = buffers.pool;
    BuildPool(config, gameManager.Model->GoodsPurchased, pool);
    auto& entriesAtDepth = buffers.entriesAtDepth;
    ClearLists(entriesAtDepth, depths);
    int remaining = goods, triple = 0;
    size_t poolIndex = 0;
    for (size_t d = 0; d < depths; ++d) {
        auto& entries = entriesAtDepth[d];
        // Empty places are nullptr entries in the same list as the goods, so the shuffle scatters
        // them too.
        entries.assign(_emptyPlaces, nullptr);
        // The empty places use up three of the depth's places, so 4 layers take 12 - 3 = 9 goods.
        // In the 42-good example depths 0 to 3 take 9 each, depth 4 takes the last 6 and depth 5
        // gets empty places only.
        const int capacity = kPerLayer * int(layersAtDepth[d].size()) - kPerLayer;
        const int count = std::min(remaining, capacity);
        if (count > 0 && pool.empty())
            throw std::runtime_error(where + ": there are no kinds of goods to deal");
        for (int i = 0; i < count; ++i) {
            entries.push_back(pool[poolIndex]);
            // Both the goods and the capacity are multiples of three, so a triple is never split
            // between two depths. The pool position carries over from depth to depth: 14 triples
            // over 5 kinds give the first four kinds three triples each and the fifth two.
            if (++triple == kPerLayer) {
                triple = 0;
                poolIndex = poolIndex + 1 == pool.size() ? 0 : poolIndex + 1;
            }
        }
        remaining = std::max(0, remaining - count);
    }

    // Each depth's entries land at random on its layers, filled in creation order. A deal that cannot
    // be won (or leaves no move at the start) is dealt again from the next state of the same random
    // source, so a winnable deal is exactly what the shuffle gave.
    auto& dealt = buffers.dealt;
    auto& filled = buffers.filled;  // entries per layer, by depth
    _redeals = 0;
    for (int attempt = 0;; ++attempt) {
        ClearLists(dealt, depths);
        ClearLists(filled, depths);
        for (size_t d = 0; d < depths; ++d) {
            std::vector<Config::GoodConfig*>& entries = buffers.entries;
            // The shuffle reorders its list in place, so each attempt works on a copy and the
            // depth's own list stays as it was.
            entries.assign(entriesAtDepth[d].begin(), entriesAtDepth[d].end());
            Core::ListUtils::Shuffle(entries);
            dealt[d].assign(layersAtDepth[d].size(), {});
            filled[d].assign(layersAtDepth[d].size(), 0);
            size_t next = 0;
            for (Config::GoodConfig* entry : entries) {
                if (next >= layersAtDepth[d].size())
                    break;  // cannot happen: a depth has room for its entries
                dealt[d][next][size_t(filled[d][next])] = entry;
                // Layers are filled completely one after another, with nullptr counting as an
                // entry, so those at the end of a depth may get none. In the example depth 4 has 6
                // goods and 3 empty places for 4 layers, which fills three layers and leaves the
                // fourth without entries.
                if (++filled[d][next] == kPerLayer) ++next;
            }
        }
        if (!s_dealJudge) break;
        BoardLayout board;
        board.shelves.resize(_shelves.size());
        for (size_t d = 0; d < depths; ++d)
            for (size_t l = 0; l < layersAtDepth[d].size(); ++l) {
                auto& shelf = board.shelves[l % _shelves.size()];  // layer k went to shelf k mod S
                BoardLayout::Row row{BoardLayout::kEmpty, BoardLayout::kEmpty, BoardLayout::kEmpty};
                // An empty place and a holder without an entry look the same to the judge: both
                // stay kEmpty.
                for (int i = 0; i < filled[d][l]; ++i)
                    if (Config::GoodConfig* entry = dealt[d][l][size_t(i)]) row[size_t(i)] = entry->ID;
                shelf.layers.push_back(row);
                shelf.advancePending = true;
            }
        const DealJudge::Verdict verdict = s_dealJudge->Judge(board);
        if (verdict == DealJudge::Verdict::Undecided)
            Game::Core::Log::Info("Level: " + std::to_string(level) + " deal " + std::to_string(attempt + 1) +
                                  " could not be judged in time; it is played as dealt");
        // Only a definite refusal leads to another deal; an undecided one is accepted.
        if (verdict != DealJudge::Verdict::Unwinnable && verdict != DealJudge::Verdict::NoMove) break;
        // This limit ends the loop when every deal is refused. The last deal is played and so not
        // counted as a redeal: 50 refusals leave _redeals at 49.
        if (attempt + 1 >= kMaxDeals) {
            Game::Core::Log::Warning("Level: " + std::to_string(level) + " no winnable deal in " +
                                     std::to_string(kMaxDeals) + " deals; the last one is played");
            break;
        }
        ++_redeals;
        Game::Core::Log::Info(
            "Level: " + std::to_string(level) + " deal " + std::to_string(attempt + 1) +
            (verdict == DealJudge::Verdict::NoMove ? " starts with no move" : " cannot be won") +
            ", dealt again");
    }

    // Goods are taken from the pool only once the deal stands, so refused deals move no objects.
    // The loops follow the order in which entries were dealt, because AddGood always fills the
    // next holder.
    for (size_t d = 0; d < depths; ++d)
        for (size_t l = 0; l < layersAtDepth[d].size(); ++l) {
            GoodsLayerView* layer = layersAtDepth[d][l];
            for (int i = 0; i < filled[d][l]; ++i) {
                Config::GoodConfig* entry = dealt[d][l][size_t(i)];
                GoodView* good = nullptr;
                if (entry) {
                    if (!entry->Prefab)
                        throw std::runtime_error(where + ": good " + std::to_string(entry->ID) +
                                                 " has no template");
                    bool reused = false;
                    Engine::SceneObject& object = kept.Take(entry->Prefab, layer->gameObject(), reused);
                    good = object.GetComponent<GoodView>();
                    if (!good) {
                        object.Destroy();
                        throw std::runtime_error(where + ": the template of good " +
                                                 std::to_string(entry->ID) + " has no GoodView on its root");
                    }
                    if (reused) good->Renew();
                    // Source and ID are set on new and reused copies alike; ParkGenerated goes by
                    // Source to tell generated goods from those of the level's template.
                    good->Source = entry->Prefab.get();
                    good->ID = entry->ID;
                }
                // A nullptr is passed on as well: it records the place as empty and moves the
                // layer to its next holder, so the goods after it keep their dealt places.
                layer->AddGood(good);
            }
        }
}

void LevelView::ParkGenerated() {
    LevelPool& pool = LevelPool::Of(gameObject().scene());
    // Goods first: a layer parked with its goods on it would take them along.
    _goodsScratch.clear();
    // The goods are listed in full before the first is retired, since retiring takes them out of
    // the hierarchy being searched.
    gameObject().GetComponentsInChildren(_goodsScratch, true);
    for (GoodView* good : _goodsScratch)
        if (good->Source) good->Retire();
    _layersScratch.clear();
    gameObject().GetComponentsInChildren(_layersScratch, true);
    // Park leaves the layer's GoodsMap alone; the old entries are dropped by Renew when
    // GenerateGoods takes the layer again.
    for (GoodsLayerView* layer : _layersScratch)
        if (layer->Source) pool.Park(*layer->Source, layer->gameObject());
    // The parked layers now belong to the pool and may go to another level, so the shelves must
    // not keep pointers to them.
    for (ShelfView* shelf : _shelves) shelf->Layers.clear();
    _goodsScratch.clear();
    _layersScratch.clear();
}

void LevelView::SetDealJudge(DealJudge* judge) {
    // One pointer serves every LevelView and is read at each deal, so the judge must stay alive
    // until it is replaced or no more levels are generated.
    s_dealJudge = judge;
}

DealJudge* LevelView::CurrentDealJudge() {
    return s_dealJudge;
}

SHELFMATCH_COMPONENT(Game::Level::LevelView);

}  // namespace Game::Level
