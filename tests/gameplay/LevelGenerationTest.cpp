/*
 * Tests how a level's goods are dealt onto its shelves: counts, duration, layer depths, the pool
 * of kinds, the dealing again of rejected boards and the reuse of objects between levels. Wall
 * describes a shelf wall as a JSON template, and Generation loads an empty scene, fills a small
 * config and instantiates that wall before calling GenerateGoods. The tests then read shelves,
 * layers and goods maps back, or compare BoardLayout snapshots. Results depend on the shared
 * random state and on the installed deal judge, so tests that compare layouts seed just before
 * generating, and JudgeScope swaps the judge where a test needs its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ResourcesManager.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/GoodsLayerView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "support/GameHarness.h"

using Game::Config::GameConfig;
using Game::Config::GoodConfig;
using Game::Level::GoodsLayerView;
using Game::Level::GoodView;
using Game::Level::LevelView;
using Game::Level::ShelfView;
using nlohmann::json;

namespace {

// Registers the scene name while the program's globals are initialised, so that
// LoadScene("GenerationTest") finds it in each test. The bool exists only to give the lambda a
// place to run.
const bool g_emptyScene = [] {
    Engine::SceneManager::Register("GenerationTest", [](Engine::Scene&) {});
    return true;
}();

json Slot(const std::string& name, float x) {
    return {{"name", name},
            {"transform", {{"position", {x, 0, 0}}}},
            {"components",
             json::array({{{"type", "GoodSlotView"}, {"Collider", ""}}, {{"type", "BoxCollider"}}})}};
}

// A wall of `shelves` shelves, each with three slots; `handLayers` adds hand-made layers (tutorial form):
// per shelf, per layer, which holders carry a good.
json Wall(int shelves, const std::vector<std::vector<bool>>& handLayers = {}) {
    // json::array is spelled out for lists because nlohmann reads a braced list of
    // string-and-value pairs as an object. An empty json::array() also keeps "children" an array
    // when nothing is added to it.
    json list = json::array();
    for (int s = 0; s < shelves; ++s) {
        // References inside a template start at its root: the slot objects sit at Shelves/ShelfN/SlotK.
        std::string base = "Shelves/Shelf" + std::to_string(s) + "/";
        json slots = json::array();
        json shelf = {{"name", "Shelf" + std::to_string(s)},
                      {"transform", {{"position", {0, 2.0f * float(s), 0}}}},
                      {"children", json::array()}};
        for (int k = 0; k < 3; ++k) {
            json slot = Slot("Slot" + std::to_string(k), float(k) - 1.0f);
            // Index 0 is the GoodSlotView entry in Slot's component list, so the order there
            // matters. The reference can only be filled in here, where the shelf's path is known:
            // shelf 2, slot 1 becomes "Shelves/Shelf2/Slot1".
            slot["components"][0]["Collider"] = base + "Slot" + std::to_string(k);
            shelf["children"].push_back(slot);
            slots.push_back(base + "Slot" + std::to_string(k));
        }
        for (size_t l = 0; l < handLayers.size(); ++l) {
            const std::string layerName = "Hand" + std::to_string(l);
            json holders = json::array(), children = json::array();
            for (int k = 0; k < 3; ++k) {
                json holder = {{"name", "H" + std::to_string(k)}};
                // A holder without a flag gets no child at all, yet its path still goes into
                // Holders, so the layer keeps three places and the bare one counts as empty.
                if (handLayers[l][size_t(k)])
                    holder["children"] = json::array(
                        {{{"name", "Good"}, {"components", json::array({{{"type", "GoodView"}}})}}});
                children.push_back(holder);
                holders.push_back(base + layerName + "/H" + std::to_string(k));
            }
            shelf["children"].push_back(
                {{"name", layerName},
                 {"components", json::array({{{"type", "GoodsLayerView"}, {"Holders", holders}}})},
                 {"children", children}});
        }
        // Set after the loops because slots is copied into the JSON here; a path added later would
        // not reach the ShelfView.
        shelf["components"] = json::array({{{"type", "ShelfView"}, {"Slots", slots}}});
        list.push_back(shelf);
    }
    return {{"name", "Wall"},
            {"components", json::array({{{"type", "LevelView"}}})},
            {"children", json::array({{{"name", "Shelves"}, {"children", list}}})}};
}

struct Generation {
    // Declared first so that it is built before the config, resources and manager and destroyed
    // after them: members are torn down in reverse order.
    TestSupport::GameHarness harness;
    GameConfig config;
    std::vector<std::shared_ptr<GoodConfig>> kinds;
    Game::Managers::ResourcesManager resources;
    std::unique_ptr<Game::Managers::GameManager> manager;
    // Shared by all the kinds made below, so goods of different kinds are told apart by their ID
    // alone, unless a test gives the kinds another Prefab.
    std::shared_ptr<Engine::Template> goodTemplate = std::make_shared<Engine::Template>(
        json{{"name", "Good"}, {"components", json::array({{{"type", "GoodView"}}})}}, "test:Good");

    // `kindCount` kinds, the first `defaults` of them default goods; level table rows by level.
    explicit Generation(int kindCount = 11, int defaults = 11) {
        harness.LoadScene("GenerationTest");
        for (int i = 0; i < kindCount; ++i) {
            auto kind = std::make_shared<GoodConfig>();
            kind->ID = i;
            kind->Prefab = goodTemplate;
            kinds.push_back(kind);
            config._goodConfigs.push_back(kind);
            if (i < defaults) config._defaultGoods.push_back(kind);
        }
        config.Init();
        // Seconds per good on a normal level, on a short one, and how often a short one comes.
        // Level 3 with 33 goods therefore gets 8 x 33 = 264 s, and level 5 with 15 goods gets 5 x
        // 15 = 75 s.
        config.DurationNormal = 8;
        config.DurationShort = 5;
        config.DurationShortLevelMultiple = 5;
        config.LevelsConfig = std::make_shared<Game::Config::LevelsConfig>();
        // With the formula off, the nominal count that Generate writes into the level's row is the
        // one that counts.
        config.LevelsConfig->CalculateNominalGoodsCountByFormula = false;
        // Levels index this table directly, so Generate accepts levels 0 to 19; a test with a
        // higher level must enlarge it first.
        config.LevelsConfig->Infos.resize(20);
        manager = std::make_unique<Game::Managers::GameManager>(config);
    }

    LevelView& Generate(const json& wall, int level, int nominal) {
        // The row has to be written before GenerateGoods reads it. The returned reference points
        // into the active scene's object, so it is valid only until that object is destroyed.
        config.LevelsConfig->Infos[size_t(level)].NominalGoodsCount = nominal;
        Engine::Template t(wall, "test:Wall");
        auto& view = *Engine::Instantiate(t)->GetComponent<LevelView>();
        view.GenerateGoods(config, level, resources, *manager);
        return view;
    }
};

int GoodsIn(const GoodsLayerView& layer) {
    int n = 0;
    // A null good marks an empty place that was dealt on purpose. The size of the map counts
    // places, this counts goods, and the tests check the two separately.
    for (auto& [holder, good] : layer.GoodsMap) n += good != nullptr;
    return n;
}

}  // namespace

TEST(LevelGeneration, SixShelvesAndThirtyNominalGoodsFollowTheWorkedExample) {
    Generation g;
    LevelView& level = g.Generate(Wall(6), 1, 30);

    EXPECT_TRUE(g.harness.HasLine("Level: 1 Nominal: 30 Goods: 33")) << g.harness.Dump();
    EXPECT_EQ(level.Duration, 8 * 33);
    ASSERT_EQ(level.Shelves().size(), 6u);
    // The generated layers are expected to add their shelf offset to the z of the layer template,
    // so that z is read from the template itself and taken as 0 where it gives no position.
    const json& layerRoot = g.resources.LoadGoodsLayer()->root();
    const float templateZ = layerRoot.contains("transform") && layerRoot["transform"].contains("position")
                                ? layerRoot["transform"]["position"][2].get<float>()
                                : 0.0f;

    // 17 layers dealt round the shelves: three each, the sixth shelf two.
    std::map<int, std::vector<GoodsLayerView*>> depth;
    // Layers go round the shelves one depth at a time: 17 = 2 x 6 + 5, so depths 0 and 1 cover all
    // six shelves and depth 2 misses the last.
    for (size_t s = 0; s < 6; ++s) {
        ShelfView& shelf = *level.Shelves()[s];
        ASSERT_EQ(shelf.Layers.size(), s < 5 ? 3u : 2u) << "shelf " << s;
        for (size_t d = 0; d < shelf.Layers.size(); ++d) {
            GoodsLayerView& layer = *shelf.Layers[d];
            EXPECT_EQ(layer.gameObject().name(), std::to_string(d));
            EXPECT_EQ(layer.gameObject().parent(), &shelf.gameObject());
            EXPECT_FLOAT_EQ(layer.transform().localPosition().z, templateZ + LevelView::_shelfPositionZ);
            depth[int(d)].push_back(&layer);
        }
        for (auto& [slot, good] : shelf.FrontGoodsMap) EXPECT_EQ(good, nullptr);  // fronts start empty
    }
    ASSERT_EQ(depth[0].size(), 6u);
    ASSERT_EQ(depth[1].size(), 6u);
    ASSERT_EQ(depth[2].size(), 5u);

    // Kinds go out in triples from the front depth back: 15, 15 and 3 goods, each depth with 3 empty places.
    auto kindsAt = [](const std::vector<GoodsLayerView*>& layers) {
        std::map<int, int> kinds;
        int empty = 0;
        for (auto* layer : layers)
            for (auto& [holder, good] : layer->GoodsMap) {
                if (!good) {
                    ++empty;
                    continue;
                }
                ++kinds[good->ID];
                EXPECT_EQ(good->gameObject().parent(), layer->Holders()[size_t(holder)]);
                EXPECT_EQ(good->transform().localPosition(), glm::vec3(0.0f));
            }
        return std::make_pair(kinds, empty);
    };
    // Six shelves of three places make 18 per depth. Three stay empty, which leaves 15 goods, or
    // five kinds in triples. The 33 goods are 11 triples, so the depths take kinds 0-4, 5-9 and
    // finally 10 alone.
    auto [front, frontEmpty] = kindsAt(depth[0]);
    auto [middle, middleEmpty] = kindsAt(depth[1]);
    auto [back, backEmpty] = kindsAt(depth[2]);
    EXPECT_EQ(front, (std::map<int, int>{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}));
    EXPECT_EQ(middle, (std::map<int, int>{{5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}}));
    EXPECT_EQ(back, (std::map<int, int>{{10, 3}}));
    EXPECT_EQ(frontEmpty, 3);
    EXPECT_EQ(middleEmpty, 3);
    EXPECT_EQ(backEmpty, 3);

    // Every layer of depths 0 and 1 holds three entries; at depth 2 only shelves 0 and 1 receive any.
    for (int d = 0; d < 2; ++d)
        for (auto* layer : depth[d]) EXPECT_EQ(layer->GoodsMap.size(), 3u);
    // Depth 2 has 3 goods and 3 empty places to hand out. These 6 entries fill two layers, and the
    // remaining three layers keep an empty map instead of a map of nulls.
    EXPECT_EQ(depth[2][0]->GoodsMap.size(), 3u);
    EXPECT_EQ(depth[2][1]->GoodsMap.size(), 3u);
    for (size_t s = 2; s < 5; ++s) EXPECT_TRUE(depth[2][s]->GoodsMap.empty()) << "shelf " << s;
}

TEST(LevelGeneration, SizesDurationsAndDepthCapacities) {
    struct Case {
        // The layer totals are written as sums for the reader; only the total is compared. The
        // goods column is the nominal count raised to the next higher multiple of 3, so 12 gives
        // 15 and 33 gives 36.
        int shelves, level, nominal, goods, layers, placed, secondsPerGood;
        float own = 0;      // the row's own seconds per good
        int duration = -1;  // when not seconds per good x goods
    } cases[] = {
        {6, 2, 33, 36, 12 + 6 + 3, 36, 0, 3.5f, 126},  // a row's own clock replaces the normal one
        {6, 5, 12, 15, 5 + 0 + 3, 15, 0, 4.0f, 37},    // and a short level keeps its step: 4 x 5/8 x 15
        {6, 2, 33, 36, 12 + 6 + 3, 36, 8},             // an exact multiple of 3 still gains 3 goods
        {2, 4, 30, 33, 11 + 15 + 3, 33, 8},            // two shelves always leave room for every good
        {6, 5, 12, 15, 5 + 0 + 3, 15, 5},              // every fifth level runs on the short duration
        {6, 10, 12, 15, 8, 15, 5},
        {1, 3, 6, 9, 3 + 9 + 3, 0, 8},  // one shelf: every depth has room for nothing but empty places
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shelves " + std::to_string(c.shelves) + ", level " + std::to_string(c.level));
        Generation g;
        // Left at 0 in most rows, where the config's normal or short seconds apply. In the first
        // row 3.5 x 36 gives 126 s; in the second 4 x 5/8 x 15 = 37.5, and the fraction is dropped
        // to give 37.
        g.config.LevelsConfig->Infos[size_t(c.level)].SecondsPerGood = c.own;
        LevelView& level = g.Generate(Wall(c.shelves), c.level, c.nominal);
        EXPECT_TRUE(g.harness.HasLine("Level: " + std::to_string(c.level) + " Nominal: " +
                                      std::to_string(c.nominal) + " Goods: " + std::to_string(c.goods)));
        EXPECT_EQ(level.Duration, c.duration >= 0 ? c.duration : c.secondsPerGood * c.goods);
        int layers = 0, placed = 0;
        for (ShelfView* shelf : level.Shelves()) {
            layers += int(shelf->Layers.size());
            for (auto* layer : shelf->Layers) {
                // A layer is either untouched or has an entry for each of its three holders; a
                // partly filled map would mean that the deal lost places.
                EXPECT_TRUE(layer->GoodsMap.empty() || layer->GoodsMap.size() == 3u);
                placed += GoodsIn(*layer);
            }
        }
        EXPECT_EQ(layers, c.layers);
        EXPECT_EQ(placed, c.placed);
    }
}

TEST(LevelGeneration, PlacementIsRandomPerLoad) {
    auto layout = [](unsigned seed) {
        Generation g;
        // Seeding after the fixture is built means that nothing drawn during setup can shift the
        // sequence that the deal uses.
        Engine::Random::InitState(seed);
        LevelView& level = g.Generate(Wall(6), 1, 30);
        // Empty places are recorded as -1, so two layouts differ when only the gaps moved.
        std::vector<int> ids;
        for (ShelfView* shelf : level.Shelves())
            for (auto* layer : shelf->Layers)
                for (auto& [holder, good] : layer->GoodsMap) ids.push_back(good ? good->ID : -1);
        return ids;
    };
    EXPECT_EQ(layout(7), layout(7));
    EXPECT_NE(layout(7), layout(8));
}

TEST(LevelGeneration, TutorialLevelCollectsItsHandMadeLayers) {
    Generation g;
    // Level 0 takes the hand-made path: the nominal 99 has no effect, no "Nominal:" line is logged
    // and the duration is a fixed 300 s. The flags give the first layer goods at holders 0 and 2
    // and the second none, the same on both shelves.
    LevelView& level = g.Generate(Wall(2, {{true, false, true}, {false, false, false}}), 0, 99);
    EXPECT_EQ(level.Duration, 300);
    EXPECT_FALSE(g.harness.HasLine("Nominal:"));
    for (ShelfView* shelf : level.Shelves()) {
        ASSERT_EQ(shelf->Layers.size(), 2u);
        const auto& first = shelf->Layers[0]->GoodsMap;
        ASSERT_EQ(first.size(), 3u);
        ASSERT_NE(first.at(0), nullptr);
        EXPECT_EQ(first.at(1), nullptr);  // a bare holder is an empty place
        ASSERT_NE(first.at(2), nullptr);
        EXPECT_EQ(first.at(0)->ID, 0);
        EXPECT_EQ(shelf->Layers[1]->GoodsMap.size(), 3u);
        EXPECT_EQ(GoodsIn(*shelf->Layers[1]), 0);
    }
}

TEST(LevelGeneration, PoolIsTheDefaultGoodsThenEachNewPurchasedKind) {
    // Six kinds exist but only 0, 1 and 2 are defaults, so 4 and 5 can enter the pool only as
    // purchases. They keep the order of purchase, which is why 5 comes before 4 in the expected
    // list.
    Generation g(6, 3);
    auto ids = [](const std::vector<GoodConfig*>& pool) {
        std::vector<int> out;
        for (auto* kind : pool) out.push_back(kind->ID);
        return out;
    };
    // 42 is no kind; 1 is a default already in; 5 twice is added once.
    EXPECT_EQ(ids(LevelView::BuildPool(g.config, {5, 42, 1, 4, 5})), (std::vector<int>{0, 1, 2, 5, 4}));
    // With only three kinds the fourth triple wraps to the first kind.
    Generation small(3, 3);
    LevelView& level = small.Generate(Wall(6), 1, 30);
    std::map<int, int> kinds;
    for (ShelfView* shelf : level.Shelves())
        for (auto* layer : shelf->Layers)
            for (auto& [holder, good] : layer->GoodsMap)
                if (good) ++kinds[good->ID];
    // 11 triples go round three kinds: kinds 0 and 1 get four triples each (12 goods), kind 2 gets
    // three (9), 33 in all.
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 12}, {1, 12}, {2, 9}}));
}

namespace {

using Game::Level::BoardLayout;
using Game::Level::DealJudge;

// Turns down the first `reject` deals it is shown, and keeps each one.
struct ScriptedJudge : DealJudge {
    int reject = 0;
    Verdict verdict = Verdict::Unwinnable;
    std::vector<BoardLayout> seen;
    Verdict Judge(const BoardLayout& dealt) override {
        // The deal is stored before the count is compared, so the size includes the current one.
        // With reject = 2, deals 1 and 2 get the scripted verdict and deal 3 is accepted; with
        // reject = 0 the first deal passes.
        seen.push_back(dealt);
        return int(seen.size()) <= reject ? verdict : Verdict::Playable;
    }
};

struct JudgeScope {
    // The initialiser runs before the constructor body, so this holds the judge from before the
    // swap. The scope does not own either judge: the new one must be declared first, so that it is
    // still alive when the scope ends.
    DealJudge* old = LevelView::CurrentDealJudge();
    explicit JudgeScope(DealJudge* judge) { LevelView::SetDealJudge(judge); }
    ~JudgeScope() { LevelView::SetDealJudge(old); }
};

// The kinds on every layer of a generated level, shelf by shelf (what a judge is shown).
std::vector<std::vector<BoardLayout::Row>> LayersOf(const BoardLayout& board) {
    // Only the layers are kept, so comparisons leave out the other shelf state, such as
    // advancePending, which need not agree between a board shown to a judge and one read later.
    std::vector<std::vector<BoardLayout::Row>> out;
    for (auto& shelf : board.shelves) out.push_back(shelf.layers);
    return out;
}

}  // namespace

TEST(LevelGeneration, ADealTurnedDownIsDealtAgainFromTheSameRandomSourceAndAWinnableOneKeepsItsLayout) {
    const json wall = Wall(6);
    // No judge: the layout as the shuffle gives it.
    Generation plain;
    std::vector<std::vector<BoardLayout::Row>> asDealt;
    {
        // The inner block ends this scope once the reference layout is taken, which puts the
        // former judge back before the scripted ones are installed.
        JudgeScope none(nullptr);
        Engine::Random::InitState(77);
        asDealt = LayersOf(BoardLayout::Read(plain.Generate(wall, 3, 30)));
    }
    for (int reject : {0, 1, 2}) {
        for (auto verdict : {DealJudge::Verdict::Unwinnable, DealJudge::Verdict::NoMove}) {
            SCOPED_TRACE("rejected " + std::to_string(reject));
            Generation g;
            ScriptedJudge judge;
            judge.reject = reject;
            judge.verdict = verdict;
            JudgeScope scope(&judge);
            // The same seed as the reference run, set once per level and not per deal. Later deals
            // draw on from where the first stopped; a new seed for each would repeat the rejected
            // layout.
            Engine::Random::InitState(77);
            LevelView& view = g.Generate(wall, 3, 30);
            // Each rejected deal costs one call and the accepted one adds another, so two
            // rejections mean three boards seen and Redeals() equal to 2.
            ASSERT_EQ(int(judge.seen.size()), reject + 1);
            EXPECT_EQ(LayersOf(judge.seen.front()), asDealt);  // the first deal is the shuffle's
            for (auto& shelf : judge.seen.front().shelves) EXPECT_TRUE(shelf.advancePending);
            EXPECT_EQ(LayersOf(BoardLayout::Read(view)), LayersOf(judge.seen.back()));  // the accepted one
            EXPECT_EQ(view.Redeals(), reject);
            if (reject > 0) {
                EXPECT_NE(LayersOf(judge.seen.back()), asDealt);
                EXPECT_TRUE(g.harness.HasLine(verdict == DealJudge::Verdict::NoMove
                                                  ? "Level: 3 deal 1 starts with no move, dealt again"
                                                  : "Level: 3 deal 1 cannot be won, dealt again"))
                    << g.harness.Dump();
            }
        }
    }
}

TEST(LevelGeneration, EveryDealOfTheShippedJudgeIsWinnableWhileTheShuffleAloneIsNot) {
    // The judge installed in every program is the solver's: over many seeds of a two-shelf wall, where
    // the shuffle alone sometimes deals a board nobody can clear, every generated level can be won.
    ASSERT_NE(LevelView::CurrentDealJudge(), nullptr);
    const json wall = Wall(2);
    int redealt = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generation g;
        Engine::Random::InitState(seed);
        LevelView& view = g.Generate(wall, 2, 26);
        redealt += view.Redeals() > 0;
        BoardLayout board = BoardLayout::Read(view);
        // Generation shows its judge a board on which every shelf still has its first advance to
        // come, as the test above checks. The flag is set by hand so that the judge answers the
        // same question here.
        for (auto& shelf : board.shelves) shelf.advancePending = true;
        EXPECT_EQ(LevelView::CurrentDealJudge()->Judge(board), DealJudge::Verdict::Playable);
    }
    // Guards the test itself: if no seed led to a second deal, the loop would pass without showing
    // that the judge changes anything.
    EXPECT_GT(redealt, 0) << "no seed needed a second deal: the case is not tested";
}

TEST(LevelGeneration, AFinishedLevelsLayersAndGoodsComeBackInTheNextLevelAsNewCopiesWould) {
    // Goods with a body and a collision box, so that what play changes on them can be seen reset.
    auto bodied = std::make_shared<Engine::Template>(
        json{{"name", "Good"},
             {"transform", {{"scale", {2, 2, 2}}}},
             {"components", json::array({{{"type", "GoodView"}, {"Collider", ""}, {"Rigidbody", ""}},
                                         {{"type", "BoxCollider"}, {"enabled", false}},
                                         {{"type", "Rigidbody"}, {"isKinematic", true}}})}},
        "test:BodiedGood");
    // One entry per place: layer path and holder index, kind or -1, then world position and scale.
    // A reused object that kept an old parent, place or size therefore shows up as a difference.
    auto placements = [](LevelView& level) {
        std::vector<std::tuple<std::string, int, glm::vec3, glm::vec3>> out;
        for (ShelfView* shelf : level.Shelves())
            for (GoodsLayerView* layer : shelf->Layers)
                for (auto& [holder, good] : layer->GoodsMap)
                    out.emplace_back(layer->gameObject().Path() + "/" + std::to_string(holder),
                                     good ? good->ID : -1, good ? good->transform().position() : glm::vec3(0),
                                     good ? good->transform().lossyScale() : glm::vec3(0));
        return out;
    };
    auto countTagged = [](Engine::Scene& scene) {
        int n = 0;
        scene.ForEachObject([&](Engine::SceneObject& o) { n += o.CompareTag(GoodView::kTag); });
        return n;
    };
    // Level sizes in turn: the second needs more layers and goods than the first left, the third fewer.
    const int sizes[] = {30, 45, 12};

    // What each level is with nothing kept from the one before: its layers and goods destroyed with it.
    std::vector<decltype(placements(std::declval<LevelView&>()))> expected;
    {
        // This run supplies the expected values. Its levels are destroyed without ParkGenerated,
        // so each round has to make its objects anew. The block ends before the second Generation
        // is built, which then has the active scene to itself.
        Generation fresh;
        for (auto& kind : fresh.kinds) kind->Prefab = bodied;
        for (int round = 0; round < 3; ++round) {
            Engine::Random::InitState(100 + unsigned(round));
            LevelView& level = fresh.Generate(Wall(6), round + 1, sizes[round]);
            expected.push_back(placements(level));
            Engine::SceneManager::ActiveScene()->DestroyImmediate(level.gameObject());
        }
    }

    Generation reused;
    for (auto& kind : reused.kinds) kind->Prefab = bodied;
    Engine::Scene& scene = *Engine::SceneManager::ActiveScene();
    // Addresses of the last level's layers and goods. Those objects stay alive while parked, so
    // finding the same address in the next level proves reuse and not a new allocation at an old
    // address.
    std::set<Engine::SceneObject*> before;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("level " + std::to_string(round + 1));
        Engine::Random::InitState(100 + unsigned(round));
        LevelView& level = reused.Generate(Wall(6), round + 1, sizes[round]);
        // Both runs use the same seed for the same round, so the layouts must match exactly,
        // whether the objects are new or taken back.
        EXPECT_EQ(placements(level), expected[size_t(round)]);

        int kept = 0, goods = 0;
        for (ShelfView* shelf : level.Shelves())
            for (GoodsLayerView* layer : shelf->Layers) {
                kept += before.count(&layer->gameObject());
                EXPECT_TRUE(layer->gameObject().activeInHierarchy());
                for (auto& [holder, good] : layer->GoodsMap) {
                    if (!good) continue;
                    ++goods;
                    kept += before.count(&good->gameObject());
                    EXPECT_EQ(good->gameObject().tag(), GoodView::kTag);
                    EXPECT_TRUE(good->Rigidbody()->isKinematic());
                    EXPECT_FALSE(good->Collider()->enabled());
                    EXPECT_EQ(good->transform().localScale(), glm::vec3(2.0f));
                }
            }
        if (round > 0) EXPECT_GT(kept, 0) << "nothing came from the pool";
        // Goods still parked must not carry the tag. This matters most in the third round, which
        // needs fewer goods than the second one left behind.
        EXPECT_EQ(countTagged(scene), goods);

        // Play leaves its marks: a good thrown and squashed, a layer emptied.
        GoodView* thrown = level.Shelves()[0]->Layers[0]->GoodsMap.begin()->second;
        // The first place of shelf 0 may be one of the empty ones, so the last place of shelf 1 is
        // tried instead.
        if (!thrown) thrown = level.Shelves()[1]->Layers[0]->GoodsMap.rbegin()->second;
        ASSERT_NE(thrown, nullptr);
        thrown->SetPhysics(true);
        thrown->transform().SetLocalScale(glm::vec3(0.1f));
        level.Shelves()[2]->Layers[0]->ClearGoods();

        before.clear();
        for (ShelfView* shelf : level.Shelves())
            for (GoodsLayerView* layer : shelf->Layers) {
                before.insert(&layer->gameObject());
                // Goods are gathered from the holders' children and not from GoodsMap, because
                // ClearGoods has just changed one map and an object must be followed whether or
                // not a map still lists it.
                for (Engine::SceneObject* holder : layer->Holders())
                    for (auto& child : holder->children()) before.insert(child.get());
            }
        // Parking must come before the level is destroyed. It moves layers and goods out from
        // under the level object, which would otherwise take its children with it.
        level.ParkGenerated();
        for (Engine::SceneObject* o : before) {
            EXPECT_FALSE(o->activeInHierarchy());
            EXPECT_FALSE(o->IsDescendantOf(&level.gameObject()));
        }
        EXPECT_EQ(countTagged(scene), 0);  // the goods count of the hint tool sees none of the parked
        scene.DestroyImmediate(level.gameObject());
    }
}
