/*
 * Plays gestures and hint events on a running level and checks the board they leave: which good is
 * in which front slot, which layers wait, the stars and goods counts, and when each step happens.
 * Many tests pick a full shelf, relabel goods to force or prevent a match, and then step the clock
 * to just before and just after a delay. Advance delays run from the arrival of a good, from a
 * merge or from the hint, not from the release of the finger, so moves are settled before timing
 * starts. A shared check then compares the goods in the scene with the shelf maps to find any that
 * were lost on the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Level/GoodController.h"

using namespace GameplayTest;

namespace {

// The counter is shared by all tests and only rises, so no two calls return the same kind. This
// prevents matches as long as the level's own kinds stay clear of the numbers from 1000 up.
int g_nextKind = 1000;
int NewKind() {
    return g_nextKind++;
}

// True only when the reported hit is the slot's own collider. A miss and a hit on some other
// object both give false.
bool RayHits(PlayFixture& f, glm::vec2 point, const GoodSlotView* slot) {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(f.GameView().Camera->ScreenPointToRay(glm::vec3(point, 0.0f)), hit))
        return false;
    return hit.collider == slot->Collider();
}

// Collects empty front slots in shelf order, and the null default excludes no shelf. The list can
// be empty, so a caller that takes front() relies on the board having room.
std::vector<GoodSlotView*> FreeSlots(PlayFixture& f, const ShelfView* notOn = nullptr) {
    std::vector<GoodSlotView*> free;
    for (ShelfView* s : f.Shelves())
        if (s != notOn)
            for (auto& [slot, good] : s->FrontGoodsMap)
                if (!good) free.push_back(slot);
    return free;
}

// Looks at the next layer only. If that layer has nothing but empty places the answer is false,
// even when a layer behind it holds goods.
bool HasWaitingGoods(const ShelfView* shelf) {
    if (shelf->Layers.empty()) return false;
    for (auto& [holder, good] : shelf->Layers.front()->GoodsMap)
        if (good) return true;
    return false;
}

// A shelf whose row is full (of mixed kinds) and whose next layer holds goods.
ShelfView* FullShelfWithNextLayer(PlayFixture& f) {
    // Three goods count as a full row. The result is null when no shelf qualifies, so each test
    // asserts on it before use.
    for (ShelfView* s : f.Shelves())
        if (s->FrontGoodsCount() == 3 && HasWaitingGoods(s)) return s;
    return nullptr;
}

// Moves a good by a real gesture and waits until it has arrived.
void MoveAndSettle(PlayFixture& f, GoodSlotView* from, GoodSlotView* to) {
    f.Move(from, to);
    // A negative result means that the wait ran out. A failed ASSERT in a helper leaves only the
    // helper, so the calling test still runs on after it.
    ASSERT_GE(f.StepUntil([&] { return !f.Module()->IsMoving(); }), 0.0f) << "the good never arrived";
}

// Takes goods off `shelf` (giving them kinds of their own, so nothing merges) until it holds `keep`.
void ThinOut(PlayFixture& f, ShelfView* shelf, int keep) {
    // Each pass moves one good to the first free slot on another shelf. The inner loop does not
    // stop at a match, so the last filled slot is the one emptied. Going from 3 goods to a keep of
    // 1 takes two passes, and each waits for its arrival before the row is counted again.
    while (shelf->FrontGoodsCount() > keep) {
        GoodSlotView* from = nullptr;
        for (auto& [slot, good] : shelf->FrontGoodsMap)
            if (good) from = slot;
        auto free = FreeSlots(f, shelf);
        ASSERT_FALSE(free.empty());
        f.Relabel(f.GoodAt(from), NewKind());
        MoveAndSettle(f, from, free.front());
    }
}

// Every good still in the level is on the board: in a front row or in a waiting layer.
void ExpectEveryGoodOnTheBoard(PlayFixture& f) {
    // Collected from both the front rows and every waiting layer. A good that is being dragged or
    // is gliding is still found here, because it stays mapped to its old slot until it arrives.
    std::set<const GoodView*> mapped;
    for (ShelfView* s : f.Shelves()) {
        for (auto& [slot, good] : s->FrontGoodsMap)
            if (good) mapped.insert(good);
        for (auto* layer : s->Layers)
            for (auto& [holder, good] : layer->GoodsMap)
                if (good) mapped.insert(good);
    }
    std::vector<GoodView*> all;
    f.View().gameObject().GetComponentsInChildren(all, true);
    int live = 0;
    for (GoodView* good : all) {
        // A matched good's pop lingers after it has left the board (and the level's goods by tag).
        if (good->gameObject().isDestroyed() || !good->gameObject().CompareTag("Good")) continue;
        ++live;
        EXPECT_TRUE(mapped.count(good)) << good->gameObject().Path() << " is on screen but on no map";
    }
    // The loop above finds goods that no map knows. Comparing the totals also catches the module
    // counting a good that has gone from the scene, or missing one that is still there.
    EXPECT_EQ(live, f.Module()->GoodsCount());
}

// Entry i of the times belongs to entry i of the events, so both lists must grow together through
// Add. TimeOf gives the first occurrence or -1 if there was none, which lets tests use a result of
// at least 0 to mean that the event has happened.
struct Recorder {
    std::vector<std::string> events;
    std::vector<float> times;
    glm::vec3 spawnPosition{0.0f};
    int spawnCount = 0;
    void Add(const std::string& e) {
        events.push_back(e);
        times.push_back(PlayFixture::Now());
    }
    float TimeOf(const std::string& e) const {
        auto it = std::find(events.begin(), events.end(), e);
        return it == events.end() ? -1.0f : times[size_t(it - events.begin())];
    }
};

// The handlers hold a reference to the recorder, so it has to stay alive and in place for as long
// as these events can fire. The spawn count and position keep only the latest spawn, while events
// and times keep the full sequence.
void Listen(PlayFixture& f, Recorder& r) {
    f.Level().ON_GOODS_MERGED.Add([&r] { r.Add("merged"); });
    f.Level().ON_GOODS_OVER.Add([&r] { r.Add("over"); });
    f.Manager().ON_TRY_TO_SHOW_INTERSTITIAL.Add([&r] { r.Add("interstitial"); });
    f.Manager().ON_VIBRATE.Add([&r] { r.Add("vibrate"); });
    f.Play()->UISpriteManager()->ON_SPAWN_UI_SPRITES.Add([&r](int count, glm::vec3 at) {
        r.Add("stars");
        r.spawnCount = count;
        r.spawnPosition = at;
    });
}

}  // namespace

TEST(GoodsModule, FrontRowsFillHalfASecondAfterStartWithNormalGoodsBeforeDimmedLayers) {
    // Passing false leaves the start delay still to run, which the check for empty rows at 0.45 s
    // depends on.
    PlayFixture f(1, false);
    ASSERT_NE(f.Module(), nullptr);
    const int goods = f.Module()->GoodsCount();
    EXPECT_EQ(goods, 21);
    // The two steps bracket the half second: the rows must be empty at 0.45 s and filled by 0.55
    // s.
    f.h().StepSeconds(0.45f);
    for (ShelfView* s : f.Shelves()) EXPECT_EQ(s->FrontGoodsCount(), 0);
    f.h().StepSeconds(0.1f);
    int front = 0;
    for (ShelfView* s : f.Shelves()) {
        for (auto& [slot, good] : s->FrontGoodsMap) {
            if (!good) continue;
            ++front;
            EXPECT_EQ(good->gameObject().parent(), &slot->gameObject());
            EXPECT_EQ(good->SharedMaterial(), f.Module()->MaterialDefault());
        }
        for (auto* layer : s->Layers)
            for (auto& [holder, good] : layer->GoodsMap)
                if (good) {
                    EXPECT_EQ(good->SharedMaterial(), f.Module()->MaterialInactive());
                }
    }
    EXPECT_GT(front, 0);
    ExpectEveryGoodOnTheBoard(f);
}

TEST(GoodsModule, ReleaseBelowAnEmptySlotLandsInItThroughTheTouchShift) {
    PlayFixture f;
    Recorder r;
    Listen(f, r);
    // An empty slot, a good on another shelf, and a finger let go just below the slot's box, where the
    // shifted point is inside it.
    GoodSlotView* to = FreeSlots(f).front();
    const Engine::BoxCollider& box = *to->Collider();
    // This is the middle of the box's lower edge on screen, where y grows upwards. With a shift of
    // 100 pixels the release is 30 below the edge, and the shifted point is 70 above it.
    const glm::vec2 bottom = f.Screen(box.worldCenter() - glm::vec3(0.0f, box.worldHalfExtents().y, 0.0f));
    const glm::vec2 release = bottom - glm::vec2(0.0f, 0.3f * f.Shift());
    // These two assertions prove the setup: the raw finger position misses the slot, and only the
    // shifted one hits it. Without them the landing could pass for the wrong reason.
    ASSERT_FALSE(RayHits(f, release, to));
    ASSERT_TRUE(RayHits(f, release + glm::vec2(0.0f, f.Shift()), to))
        << "the slot's box is lower than the shift";
    GoodSlotView* from = f.FirstSlot(true, f.ShelfOf(to));
    GoodView* good = f.GoodAt(from);
    f.Relabel(good, NewKind());

    f.h().Press(f.Point(from));
    f.h().StepFrames(1);
    ASSERT_TRUE(f.Module()->IsMoving());
    EXPECT_EQ(f.Module()->Controller()->View(), good);
    EXPECT_EQ(f.GoodAt(from), good);  // it stays on the board while it is dragged
    f.h().Drag(release);
    f.h().StepFrames(2);
    f.h().Release(release);
    const float glide = f.StepUntil([&] { return !f.Module()->IsMoving(); });
    // The glide lasts 0.1 s. The lower bound allows for rounding and the upper one for two and a
    // half frames, about 0.142 s in all, because time advances in whole frames.
    EXPECT_GT(glide, 0.1f - 1e-4f);
    EXPECT_LT(glide, 0.1f + 2.5f / 60.0f);

    EXPECT_EQ(f.GoodAt(to), good);
    EXPECT_EQ(f.GoodAt(from), nullptr);
    EXPECT_EQ(good->gameObject().parent(), &to->gameObject());
    EXPECT_EQ(good->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "vibrate"), 2);  // the pick and the arrival
    EXPECT_TRUE(f.h().HasLine("Change state Game::Level::GoodFollowTouch"));
    EXPECT_TRUE(f.h().HasLine("Change state Game::Level::GoodMoveToPosition"));
    ExpectEveryGoodOnTheBoard(f);
}

TEST(GoodsModule, ReleasesWithoutAFreeSlotUnderTheShiftedPointGlideBackInAFifthOfASecond) {
    enum Over { StartingSlot, OccupiedSlot, Nothing, OtherObject };
    for (Over over : {StartingSlot, OccupiedSlot, Nothing, OtherObject}) {
        SCOPED_TRACE("case " + std::to_string(int(over)));
        PlayFixture f;
        GoodSlotView* from = f.FirstSlot(true);
        GoodView* good = f.GoodAt(from);
        glm::vec2 release{0.0f};
        switch (over) {
            case StartingSlot:
                release = f.DropPoint(from);
                break;
            case OccupiedSlot:
                release = f.DropPoint(f.FirstSlot(true, f.ShelfOf(from)));
                break;
            case Nothing:
                // The shift raises this point to (20, 2320), where the case expects no slot to be
                // hit.
                release = glm::vec2(20.0f, 2340.0f - 20.0f - f.Shift());
                break;
            case OtherObject: {
                // A box in front of an empty slot catches the ray first.
                GoodSlotView* free = FreeSlots(f, f.ShelfOf(from)).front();
                Engine::SceneObject& blocker = f.h().scene().CreateObject("Blocker");
                const glm::vec3 cam = f.GameView().Camera->transform().position();
                // Halfway along the line from the camera to the slot's collider, so the ray aimed
                // at the free slot meets this box before it gets there.
                blocker.transform().SetPosition(cam + (free->ColliderCenter() - cam) * 0.5f);
                blocker.AddComponent<Engine::BoxCollider>().size = glm::vec3(0.5f);
                f.h().StepFrames(1);
                release = f.DropPoint(free);
                break;
            }
        }
        const auto before = f.Board();
        const int stars = f.Level().Model.Stars;
        f.Gesture(f.Point(from), release);
        // The way back takes 0.2 s, twice as long as a glide into a free slot, so the good must
        // still be moving at 0.15 s and be at rest by 0.25 s.
        f.h().StepSeconds(0.15f);
        EXPECT_TRUE(f.Module()->IsMoving());  // still gliding back
        f.h().StepSeconds(0.1f);
        EXPECT_FALSE(f.Module()->IsMoving());
        EXPECT_EQ(f.Board(), before);
        EXPECT_EQ(good->gameObject().parent(), &from->gameObject());
        EXPECT_EQ(good->transform().localPosition(), glm::vec3(0.0f));
        // A wrongly started merge would pay its stars after a pause of 0.3 s, so a full second is
        // enough to expose it.
        f.h().StepSeconds(1.0f);
        EXPECT_EQ(f.Level().Model.Stars, stars);
    }
}

TEST(GoodsModule, MoveWithinOneShelfUpdatesItsRowAndStartsNoAdvance) {
    PlayFixture f;
    ShelfView* shelf = FullShelfWithNextLayer(f);
    ASSERT_NE(shelf, nullptr);
    ThinOut(f, shelf, 1);
    GoodSlotView *from = nullptr, *to = nullptr;
    // With exactly one good left, this finds its slot and, for the target, the last of the empty
    // ones.
    for (auto& [slot, good] : shelf->FrontGoodsMap) (good ? from : to) = slot;
    GoodView* good = f.GoodAt(from);
    const size_t layers = shelf->Layers.size();
    MoveAndSettle(f, from, to);
    EXPECT_EQ(shelf->FrontGood(to), good);
    EXPECT_EQ(shelf->FrontGood(from), nullptr);
    // An advance would come 0.5 s after its trigger. Waiting twice as long shows that none was
    // started, since the shelf still holds its good.
    f.h().StepSeconds(1.0f);
    EXPECT_EQ(shelf->Layers.size(), layers);
    EXPECT_EQ(shelf->FrontGoodsCount(), 1);
}

TEST(GoodsModule, TakingTheLastGoodOffAShelfBringsItsNextLayerHalfASecondAfterArrival) {
    PlayFixture f;
    ShelfView* shelf = FullShelfWithNextLayer(f);
    ASSERT_NE(shelf, nullptr);
    ThinOut(f, shelf, 1);
    auto* next = shelf->Layers.front();
    // This is a copy, taken before the advance uses up the layer, so the expected goods can still
    // be looked up afterwards.
    const auto waiting = next->GoodsMap;
    const size_t layers = shelf->Layers.size();

    ThinOut(f, shelf, 0);  // the arrival of the last good starts the advance
    f.h().StepSeconds(0.45f);
    EXPECT_EQ(shelf->Layers.size(), layers);
    EXPECT_EQ(shelf->FrontGoodsCount(), 0);
    f.h().StepSeconds(0.1f);
    ASSERT_EQ(shelf->Layers.size(), layers - 1);
    // Place i of the layer fills slot i of the row. A place may hold null, and then the slot must
    // be empty too.
    for (size_t i = 0; i < shelf->FrontGoodsMap.size(); ++i) {
        auto& [slot, good] = shelf->FrontGoodsMap[i];
        EXPECT_EQ(good, waiting.at(int(i)));
        if (!good) continue;
        EXPECT_EQ(good->gameObject().parent(), &slot->gameObject());
        EXPECT_EQ(good->SharedMaterial(), f.Module()->MaterialDefault());
    }
    for (auto* layer : shelf->Layers)
        for (auto& [holder, good] : layer->GoodsMap)
            if (good) {
                EXPECT_EQ(good->SharedMaterial(), f.Module()->MaterialInactive());
            }
    ExpectEveryGoodOnTheBoard(f);
}

TEST(GoodsModule, ThreeOfAKindMergeAfterAPauseAwardingStarsThenTheNextLayerComes) {
    PlayFixture f;
    Recorder r;
    Listen(f, r);
    ShelfView* shelf = FullShelfWithNextLayer(f);
    ASSERT_NE(shelf, nullptr);
    // Keeping two goods leaves one free slot for the third of the kind, which is brought in from
    // another shelf.
    ThinOut(f, shelf, 2);
    const int kind = NewKind();
    GoodSlotView* free = nullptr;
    std::vector<GoodView*> trio;
    for (auto& [slot, good] : shelf->FrontGoodsMap) {
        if (!good) {
            free = slot;
            continue;
        }
        // All three get the same new kind, which no other good has, so the match can only come
        // from the move below.
        f.Relabel(good, kind);
        trio.push_back(good);
    }
    GoodSlotView* from = f.FirstSlot(true, shelf);
    trio.push_back(f.GoodAt(from));
    f.Relabel(trio.back(), kind);
    auto* next = shelf->Layers.front();
    const auto waiting = next->GoodsMap;
    const int stars = f.Level().Model.Stars, goods = f.Module()->GoodsCount();

    MoveAndSettle(f, from, free);
    const float arrived = PlayFixture::Now();
    EXPECT_EQ(f.Level().Model.Stars, stars);

    // During the pause the matched goods stay in their slots and cannot be picked.
    f.h().Press(f.Point(free));
    f.h().StepFrames(1);
    EXPECT_FALSE(f.Module()->IsMoving());
    f.h().Release(f.Point(free));
    f.StepUntil([&] { return r.TimeOf("merged") >= 0; }, 1.0f);
    // The stars are due 0.3 s after the arrival, with a tolerance of one and a half frames, or
    // 0.025 s.
    EXPECT_NEAR(r.TimeOf("stars") - arrived, 0.3f, 1.5f / 60.0f);
    EXPECT_EQ(f.Level().Model.Stars, stars + 3);
    EXPECT_EQ(r.spawnCount, 3);
    EXPECT_EQ(r.spawnPosition, shelf->transform().position());
    EXPECT_LT(std::find(r.events.begin(), r.events.end(), "stars"),
              std::find(r.events.begin(), r.events.end(), "merged"));
    EXPECT_EQ(f.Module()->GoodsCount(), goods - 3);
    EXPECT_EQ(shelf->FrontGoodsCount(), 0);
    ExpectEveryGoodOnTheBoard(f);  // the three are gone from the scene too

    f.h().StepSeconds(0.45f);
    EXPECT_EQ(shelf->Layers.front(), next);
    // Emptiness is tested first because calling front() on an empty vector is undefined. The next
    // layer may have been the last one.
    f.StepUntil([&] { return shelf->Layers.empty() || shelf->Layers.front() != next; }, 0.2f);
    EXPECT_NEAR(PlayFixture::Now() - r.TimeOf("merged"), 0.5f, 1.5f / 60.0f);
    for (size_t i = 0; i < shelf->FrontGoodsMap.size(); ++i)
        EXPECT_EQ(shelf->FrontGoodsMap[i].second, waiting.at(int(i)));
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "over"), 0);
    ExpectEveryGoodOnTheBoard(f);
}

TEST(GoodsModule, HintRemovesThreeGoodsWithStarsFromTheSecondSlotAndAdvancesEmptiedShelves) {
    PlayFixture f;
    Recorder r;
    Listen(f, r);
    ShelfView* shelf = FullShelfWithNextLayer(f);
    ASSERT_NE(shelf, nullptr);
    std::vector<GoodSlotView*> slots;
    std::vector<GoodView*> goods;
    for (auto& [slot, good] : shelf->FrontGoodsMap) {
        slots.push_back(slot);
        goods.push_back(good);
    }
    // The hint now lists the row as third, second, first, so the result cannot depend on board
    // order. The stars are expected at entry 1 of the list, which is still the middle slot.
    std::swap(slots[0], slots[2]);
    auto* next = shelf->Layers.front();
    const int stars = f.Level().Model.Stars, count = f.Module()->GoodsCount();

    // The hint does its work within this call: stars, counts and removals are checked before any
    // frame is stepped.
    f.Level().FireExecuteHintTool(slots);
    EXPECT_EQ(f.Level().Model.Stars, stars + 3);
    EXPECT_EQ(r.spawnCount, 3);
    EXPECT_EQ(r.spawnPosition, slots[1]->Position());
    EXPECT_EQ(f.Module()->GoodsCount(), count - 3);
    EXPECT_EQ(shelf->FrontGoodsCount(), 0);
    for (GoodView* good : goods) EXPECT_TRUE(good->gameObject().isDestroyed());
    // A time of -1 means that the event was never recorded, so removal by hint does not announce a
    // merge.
    EXPECT_EQ(r.TimeOf("merged"), -1.0f);

    f.h().StepSeconds(0.45f);
    EXPECT_EQ(shelf->Layers.front(), next);
    f.h().StepSeconds(0.1f);
    EXPECT_NE(shelf->Layers.empty() ? nullptr : shelf->Layers.front(), next);
    ExpectEveryGoodOnTheBoard(f);
}

TEST(GoodsModule, HintTakingTheGoodBeingMovedCancelsTheMoveAndInputGoesOn) {
    PlayFixture f;
    GoodSlotView* from = f.FirstSlot(true);
    GoodView* good = f.GoodAt(from);
    f.h().Press(f.Point(from));
    f.h().StepFrames(2);
    ASSERT_TRUE(f.Module()->IsMoving());
    // The dragged good is still mapped to its starting slot, so naming that slot makes the hint
    // take it from under the finger. Two other filled slots complete the three.
    std::vector<GoodSlotView*> slots{from};
    for (auto& [slot, g] : f.Board())
        if (g && slot != from && slots.size() < 3) slots.push_back(slot);
    f.Level().FireExecuteHintTool(slots);
    EXPECT_FALSE(f.Module()->IsMoving());
    EXPECT_TRUE(good->gameObject().isDestroyed());
    // The finger is still down although its good is gone. This release must drop nothing and leave
    // the input ready for the move that follows.
    f.h().Release(f.Point(from));
    f.h().StepSeconds(1.0f);  // the advances of emptied shelves have come
    ExpectEveryGoodOnTheBoard(f);

    GoodSlotView* next = f.FirstSlot(true);
    GoodSlotView* to = FreeSlots(f, f.ShelfOf(next)).front();
    GoodView* moved = f.GoodAt(next);
    MoveAndSettle(f, next, to);
    EXPECT_EQ(f.GoodAt(to), moved);
}

TEST(GoodsModule, DropIntoARowWaitingForItsLayerKeepsTheLayerBackUntilTheRowEmptiesAgain) {
    for (bool whileGliding : {false, true}) {
        SCOPED_TRACE(whileGliding ? "advance due during the glide" : "drop before the advance");
        PlayFixture f;
        ShelfView* shelf = FullShelfWithNextLayer(f);
        ASSERT_NE(shelf, nullptr);
        std::vector<GoodSlotView*> slots;
        for (auto& [slot, good] : shelf->FrontGoodsMap) slots.push_back(slot);
        auto* next = shelf->Layers.front();
        f.Level().FireExecuteHintTool(slots);  // the row is empty, its advance due in 0.5 s

        GoodSlotView* from = f.FirstSlot(true, shelf);
        GoodView* good = f.GoodAt(from);
        f.Relabel(good, NewKind());
        f.h().Press(f.Point(from));
        f.h().StepFrames(1);
        f.h().Drag(f.DropPoint(slots[1]));
        f.h().StepFrames(1);
        // The release then comes about 0.45 s after the hint and the glide ends at about 0.55 s,
        // with the advance due between them at 0.5 s. Without this wait the good arrives at about
        // 0.13 s, long before the advance.
        if (whileGliding) f.h().StepSeconds(0.42f);  // let go so that the advance falls in the 0.1 s glide
        f.h().Release(f.DropPoint(slots[1]));
        // One second covers both the glide and the time the advance was due, so a layer that came
        // in spite of the dropped good would show.
        f.h().StepSeconds(1.0f);

        EXPECT_EQ(shelf->FrontGood(slots[1]), good);
        EXPECT_EQ(shelf->Layers.front(), next) << "the layer must wait behind the dropped good";
        ExpectEveryGoodOnTheBoard(f);

        // Taking the good away again empties the row, and the layer comes 0.5 s after that arrival.
        GoodSlotView* away = FreeSlots(f, shelf).front();
        MoveAndSettle(f, slots[1], away);
        f.h().StepSeconds(0.6f);
        EXPECT_NE(shelf->Layers.empty() ? nullptr : shelf->Layers.front(), next);
        ExpectEveryGoodOnTheBoard(f);
    }
}

TEST(GoodsModule, DisposingTheModuleMidDragOrMidGlideLeavesNoMoveBehind) {
    for (bool gliding : {false, true}) {
        SCOPED_TRACE(gliding ? "mid-glide" : "mid-drag");
        PlayFixture f;
        GoodSlotView* from = f.FirstSlot(true);
        GoodSlotView* to = FreeSlots(f, f.ShelfOf(from)).front();
        GoodView* good = f.GoodAt(from);
        f.h().Press(f.Point(from));
        f.h().StepFrames(1);
        f.h().Drag(f.DropPoint(to));
        f.h().StepFrames(3);
        if (gliding) {
            f.h().Release(f.DropPoint(to));
            f.h().StepFrames(2);
        }
        ASSERT_TRUE(f.Module()->IsMoving()) << f.h().Dump();
        // A move changes the board only on arrival. The board taken here, in mid-drag or
        // mid-glide, is therefore also the one expected after the disposal.
        const auto board = f.Board();
        f.Module()->Dispose();
        EXPECT_FALSE(f.Module()->IsMoving());
        EXPECT_EQ(f.Module()->Controller(), nullptr);
        const glm::vec3 at = good->transform().position();
        f.h().Drag(f.Point(to) + glm::vec2(0.0f, 300.0f));
        f.h().StepSeconds(0.5f);
        EXPECT_EQ(good->transform().position(), at);  // nothing moves it any more
        EXPECT_EQ(f.Board(), board);                  // and no arrival ever runs
        // Only the mid-drag case still has the finger down, since the gliding case released it
        // before the disposal.
        if (!gliding) f.h().Release(f.Point(to));
        f.h().StepFrames(1);
    }
}

TEST(GoodsModule, LayerOfOnlyEmptyPlacesLeavesTheRowEmptyUntilTheNextTrigger) {
    PlayFixture f;
    ShelfView* shelf = FullShelfWithNextLayer(f);
    ASSERT_NE(shelf, nullptr);
    auto* goodsLayer = shelf->Layers.front();
    const auto waiting = goodsLayer->GoodsMap;
    // A layer whose three holders are empty places goes in front of it.
    auto& empty = f.h().scene().CreateObject("EmptyLayer").AddComponent<Game::Level::GoodsLayerView>();
    empty.GoodsMap = {{0, nullptr}, {1, nullptr}, {2, nullptr}};
    shelf->Layers.insert(shelf->Layers.begin(), &empty);
    std::vector<GoodSlotView*> slots;
    for (auto& [slot, good] : shelf->FrontGoodsMap) slots.push_back(slot);

    // Emptying the row triggers one advance, and that advance is spent on the layer of empty
    // places.
    f.Level().FireExecuteHintTool(slots);
    f.h().StepSeconds(0.55f);
    EXPECT_EQ(shelf->Layers.front(), goodsLayer);  // the empty places came, the row is empty
    // Nothing brings the goods behind them while nothing triggers the shelf again.
    f.h().StepSeconds(3.0f);
    EXPECT_EQ(shelf->FrontGoodsCount(), 0);
    EXPECT_EQ(shelf->Layers.front(), goodsLayer);
    EXPECT_FALSE(f.Module()->IsAdvancePending(shelf));

    // A good dropped into the empty row and taken away again is the trigger.
    GoodSlotView* from = f.FirstSlot(true, shelf);
    f.Relabel(f.GoodAt(from), NewKind());
    MoveAndSettle(f, from, slots[0]);
    f.h().StepSeconds(1.0f);
    // Dropping a good into the row does not bring the layer, even after a second. The trigger is
    // the row becoming empty again, which the next move does.
    EXPECT_EQ(shelf->Layers.front(), goodsLayer);
    MoveAndSettle(f, slots[0], FreeSlots(f, shelf).front());
    EXPECT_TRUE(f.Module()->IsAdvancePending(shelf));
    f.h().StepSeconds(0.55f);
    for (size_t i = 0; i < shelf->FrontGoodsMap.size(); ++i)
        EXPECT_EQ(shelf->FrontGoodsMap[i].second, waiting.at(int(i)));
    ExpectEveryGoodOnTheBoard(f);
}

TEST(GoodsModule, AdvanceHeldForAGlideComesWhenTheHintCancelsThatGlide) {
    PlayFixture f;
    ShelfView* shelf = FullShelfWithNextLayer(f);
    ASSERT_NE(shelf, nullptr);
    std::vector<GoodSlotView*> slots;
    for (auto& [slot, good] : shelf->FrontGoodsMap) slots.push_back(slot);
    auto* next = shelf->Layers.front();
    const auto waiting = next->GoodsMap;
    f.Level().FireExecuteHintTool(slots);  // the row is empty, its advance due in 0.5 s
    const float hinted = PlayFixture::Now();

    // A good glides into the row while the advance falls due, so the advance is held back.
    GoodSlotView* from = f.FirstSlot(true, shelf);
    f.h().Press(f.Point(from));
    f.h().StepFrames(1);
    f.h().Drag(f.DropPoint(slots[1]));
    f.h().StepFrames(1);
    // In 60ths of a second, the release comes at about 27/60 = 0.45 s. The second wait ends at
    // about 32/60 = 0.533 s, past the due time of 0.5 s but before the 0.1 s glide is over.
    f.StepUntil([&] { return PlayFixture::Now() - hinted > 0.44f; }, 1.0f);
    f.h().Release(f.DropPoint(slots[1]));
    f.StepUntil([&] { return PlayFixture::Now() - hinted > 0.5f + 1.5f / 60.0f; }, 1.0f);
    ASSERT_TRUE(f.Module()->IsMoving()) << "the glide must still be under way";
    // The advance is already overdue here, so finding the layer still in place shows that the
    // glide is holding it back.
    ASSERT_EQ(shelf->Layers.front(), next);

    // The hint takes the gliding good: the glide is cancelled, and the layer is owed its advance.
    std::vector<GoodSlotView*> take{from};
    // The gliding good is named by the slot it left, because the board still maps it there. The
    // other two come from shelves other than the waiting one, so they cannot be what triggers its
    // advance.
    for (auto& [slot, g] : f.Board())
        if (g && slot != from && !shelf->HasSlot(slot) && take.size() < 3) take.push_back(slot);
    f.Level().FireExecuteHintTool(take);
    EXPECT_FALSE(f.Module()->IsMoving());
    // Long enough whether the held advance comes at once or only after another 0.5 s.
    f.h().StepSeconds(0.6f);
    for (size_t i = 0; i < shelf->FrontGoodsMap.size(); ++i)
        EXPECT_EQ(shelf->FrontGoodsMap[i].second, waiting.at(int(i)));
    ExpectEveryGoodOnTheBoard(f);
}
