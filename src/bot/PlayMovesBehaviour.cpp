#include "bot/PlayMovesBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/Config/GameConfig.h"
#include "bot/AutoPlayer.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/GoodsLayerView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/GameView.h"
#include "gameplay/TouchManager.h"

namespace Game::Bot {

using Level::ShelfView;

namespace {
constexpr int kCompletesTriple = 1000;
constexpr int kNotAllowed = -100000;
constexpr int kFillsMixed = -300;
constexpr int kFreesSpace = 10;
constexpr int kMakesPair = 100;
constexpr int kStartsMix = -20;
constexpr int kBreaksPair = -150;
constexpr int kRevealsLayer = 50;
constexpr int kRelievesFullRow = 30;
constexpr int kHoldsLayerBack = -30;
constexpr int kReversesRecent = -120;
constexpr int kRisksDeadlock = -1500;  // the arriving layer would leave almost no free slot  // an empty
                                       // row's next layer waits behind a dropped good

struct Row {
    int count = 0;
    bool locked = false;  // three of a kind: about to merge
    int Of(int id, const ShelfView& shelf) const {
        int n = 0;
        for (auto& [slot, good] : shelf.FrontGoodsMap) n += good && good->ID == id;
        return n;
    }
};

Row ReadRow(const ShelfView& shelf) {
    Row row;
    int first = 0;
    bool same = true;
    for (auto& [slot, good] : shelf.FrontGoodsMap) {
        if (!good) continue;
        if (row.count == 0)
            first = good->ID;
        else
            same = same && good->ID == first;
        ++row.count;
    }
    row.locked = same && row.count == int(shelf.FrontGoodsMap.size());
    return row;
}

bool HasWaitingGoods(const ShelfView& shelf) {
    for (auto* layer : shelf.Layers)
        for (auto& [holder, good] : layer->GoodsMap)
            if (good) return true;
    return false;
}

int NextLayerGoods(const ShelfView& shelf) {
    int n = 0;
    if (!shelf.Layers.empty())
        for (auto& [holder, good] : shelf.Layers.front()->GoodsMap) n += good != nullptr;
    return n;
}

// "1 1 - | 2 3 4 | ..." with "+n" for the goods waiting behind a shelf.
std::string DescribeRows(const Level::LevelView& level) {
    std::string text;
    for (ShelfView* shelf : level.Shelves()) {
        if (!text.empty()) text += " | ";
        for (auto& [slot, good] : shelf->FrontGoodsMap) text += good ? std::to_string(good->ID) + " " : "- ";
        int waiting = 0;
        for (auto* layer : shelf->Layers)
            for (auto& [holder, good] : layer->GoodsMap) waiting += good != nullptr;
        if (waiting) text += "+" + std::to_string(waiting);
    }
    return text;
}

const ShelfView* ShelfOf(const Level::LevelView& level, const Level::GoodSlotView* slot) {
    for (ShelfView* shelf : level.Shelves())
        if (shelf->HasSlot(slot)) return shelf;
    return nullptr;
}

const Level::GoodView* FindGoodIn(const Level::LevelView& level, const Level::GoodSlotView* slot) {
    const ShelfView* shelf = ShelfOf(level, slot);
    return shelf ? shelf->FrontGood(slot) : nullptr;
}

const bool g_registered = [] {
    AutoPlayer::RegisterBehaviour(PlayMovesBehaviour::Order,
                                  [] { return std::make_unique<PlayMovesBehaviour>(); });
    return true;
}();
}  // namespace

PlayMovesBehaviour::Move PlayMovesBehaviour::ChooseMove(const Level::LevelView& level,
                                                        const std::vector<RecentMove>& recent) {
    Move best;
    best.score = kNotAllowed;
    int free = 0;
    for (ShelfView* shelf : level.Shelves())
        free += int(shelf->FrontGoodsMap.size()) - shelf->FrontGoodsCount();
    for (ShelfView* a : level.Shelves()) {
        const Row rowA = ReadRow(*a);
        if (rowA.locked || rowA.count == 0) continue;
        // Emptying a row brings its next layer forward, which takes free slots.
        const bool reveals = rowA.count == 1 && HasWaitingGoods(*a);
        for (auto& [fromSlot, good] : a->FrontGoodsMap) {
            if (!good) continue;
            const int id = good->ID;
            int source = 0;
            if (rowA.Of(id, *a) >= 2) source += kBreaksPair;
            if (reveals) source += kRevealsLayer;
            if (rowA.count == 3) source += kRelievesFullRow;
            if (rowA.count == 2) source += kFreesSpace;
            for (ShelfView* b : level.Shelves()) {
                if (b == a) continue;
                const Row rowB = ReadRow(*b);
                if (rowB.count >= int(b->FrontGoodsMap.size())) continue;
                const int same = rowB.Of(id, *b);
                const bool triple = rowB.count == 2 && same == 2;
                int target = 0;
                if (triple)
                    target = kCompletesTriple;
                else if (rowB.count == 2)
                    target = kFillsMixed + (same == 1 ? kMakesPair / 2 : 0);
                else if (rowB.count == 1)
                    target = same == 1 ? kMakesPair : kStartsMix;
                else if (HasWaitingGoods(*b))
                    target = kHoldsLayerBack;
                // Free slots once the layers this move brings forward have arrived: with almost none
                // left the board can lock up.
                const int freeAfter = free - (reveals ? NextLayerGoods(*a) : 0) +
                                      (triple ? int(b->FrontGoodsMap.size()) - NextLayerGoods(*b) : 0);
                const int risk = freeAfter < 2 ? kRisksDeadlock : 0;
                // Goods shuttled between the same two shelves make no progress: a move that reverses
                // a recent one between the same pair of shelves is worth less unless it merges.
                int reverses = 0;
                bool back = false;  // this very good going back to a shelf it left lately
                for (const RecentMove& m : recent) {
                    if (m.from == b && m.to == a) reverses = kReversesRecent;
                    if (m.good == good && m.from == b) back = true;
                }
                if (back) continue;
                // A little noise, so that equal choices do not always repeat.
                const int score =
                    target + source + risk + (triple ? 0 : reverses) + Engine::Random::Range(0, 10);
                if (score <= best.score) continue;
                for (auto& [toSlot, occupant] : b->FrontGoodsMap)
                    if (!occupant) {
                        best = Move{fromSlot, toSlot, score};
                        break;
                    }
            }
        }
    }
    if (best.score > kNotAllowed) return best;
    return recent.empty() ? Move{} : ChooseMove(level, {});
}

bool PlayMovesBehaviour::Decide(AutoPlayContext& context) {
    auto* levelManager = context.Find<Managers::LevelManager>();
    auto* level = context.Find<Level::LevelView>();
    auto* gameView = context.Find<UI::GameView>();
    auto* config = context.Find<Config::GameConfig>();
    if (!levelManager || !level || !gameView || !config || !gameView->TouchManager) {
        _stars = -1;
        _reportedEnd = _reportedStuck = false;
        return false;
    }
    if (levelManager->Model.Stars != _stars) {
        if (_stars >= 0 && levelManager->Model.Stars > _stars)
            context.Log("goods merged, stars " + std::to_string(levelManager->Model.Stars));
        _stars = levelManager->Model.Stars;
        _aimless = 0;
    }
    size_t layers = 0;  // layers still waiting: one coming forward is progress too
    for (ShelfView* shelf : level->Shelves()) layers += shelf->Layers.size();
    if (layers != _layers) {
        _layers = layers;
        _aimless = 0;
    }
    if (levelManager->GameEnd()) {
        if (!_reportedEnd) {
            // The board tells a win from a time-up; the screens' mediators stay listed after they
            // close themselves, so asking the screen manager would remember an earlier win.
            int left = 0;
            for (ShelfView* shelf : level->Shelves())
                left += shelf->FrontGoodsCount() + (HasWaitingGoods(*shelf) ? 1 : 0);
            const char* how = left == 0 ? "level complete" : "time is up";
            context.Log(std::string(how) + " with " + std::to_string(_stars) + " stars");
        }
        _reportedEnd = true;
        return false;  // the screens' behaviours take over
    }
    _reportedEnd = false;
    if (levelManager->IsPaused() || !gameView->TouchManager->isActiveAndEnabled()) return false;

    int movable = 0;  // goods in rows that are not about to merge
    for (ShelfView* shelf : level->Shelves())
        if (!ReadRow(*shelf).locked) movable += shelf->FrontGoodsCount();
    if (movable == 0) {  // layers or merges are still on their way
        context.Wait(0.25f);
        return true;
    }
    const Move move = ChooseMove(*level, _recent);
    if (!move.from || (move.score <= 0 && _aimless >= MaxAimlessMoves)) {
        if (!_reportedStuck)
            context.Log("no useful move, waiting for the clock; rows " + DescribeRows(*level));
        _reportedStuck = true;
        context.Wait(0.5f);
        return true;
    }
    glm::vec2 from, to;
    if (!context.ScreenPoint(move.from->ColliderCenter(), from) ||
        !context.ScreenPoint(move.to->ColliderCenter(), to))
        return false;
    // A screen over the board (splash, pause) would take the press: wait until it has gone.
    if (auto* events = Engine::EventSystem::Current(); events && events->RaycastTop(from)) {
        context.Wait(0.25f);
        return true;
    }
    _reportedStuck = false;
    _aimless = move.score <= 0 ? _aimless + 1 : 0;
    if (_recent.size() >= RecentMoves) _recent.erase(_recent.begin());
    _recent.push_back(
        RecentMove{FindGoodIn(*level, move.from), ShelfOf(*level, move.from), ShelfOf(*level, move.to)});
    // The drop is tested that far above the finger, so the finger lets go below the slot.
    const float scale = gameView->Canvas ? gameView->Canvas->scaleFactor() : 1.0f;
    to.y = std::max(1.0f, to.y - config->TouchShiftY * scale);
    context.Drag(from, to);
    context.Log("move " + move.from->gameObject().Path() + " -> " + move.to->gameObject().Path());
    return true;
}

}  // namespace Game::Bot
