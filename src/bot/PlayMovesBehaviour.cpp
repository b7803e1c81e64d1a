/*
 * Plays a level by searching for a whole plan of moves and then carrying it out one drag at a
 * time. Decide reads the live board, settles it and compares it with the board expected after the
 * previous drag; a match lets it take the next move of the plan, a difference makes Plan search
 * afresh. Pending merges and layer advances are waited out before a drag that touches their
 * shelves. Along the way a report on the level is filled in, and it is published through
 * LastReport when the level ends.
 */
#include "bot/PlayMovesBehaviour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bot/AutoPlayer.h"
#include "core/GameStateManager.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "flow/GamePlayState.h"
#include "game/Config/GameConfig.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/GoodsLayerView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/GoodsModule.h"
#include "gameplay/TouchManager.h"

namespace Game::Bot {

using Level::BoardLayout;
using Level::ShelfView;

namespace {
constexpr float kRecheck = 0.1f;  // seconds between looks while something is on its way
PlayMovesBehaviour::LevelReport g_lastReport;
// Read by Plan for the first search of a level only, so changing it mid-level has no effect until
// the next level starts.
bool g_judgeFirstMoves = false;

const bool g_registered = [] {
    AutoPlayer::RegisterBehaviour(PlayMovesBehaviour::kOrder,
                                  [] { return std::make_unique<PlayMovesBehaviour>(); });
    return true;
}();

// Yields null unless the current state is a GamePlayState that holds a goods module; Decide then
// resets itself and leaves the turn to others.
Modules::GoodsModule* FindGoodsModule(AutoPlayContext& context) {
    auto* states = context.Find<Core::GameStateManager>();
    auto* play = states ? dynamic_cast<States::GamePlayState*>(states->Current()) : nullptr;
    if (!play) return nullptr;
    for (auto& module : play->LevelModules())
        if (auto* goods = dynamic_cast<Modules::GoodsModule*>(module.get())) return goods;
    return nullptr;
}

// A shelf with a step on its way: a layer coming forward or a matched row about to merge.
bool IsBusy(const Modules::GoodsModule& module, const ShelfView& shelf) {
    if (module.IsAdvancePending(&shelf)) return true;
    for (auto& [slot, good] : shelf.FrontGoodsMap)
        if (module.IsMergePending(good)) return true;
    return false;
}

// Rounds to whole seconds and clamps below at zero, so 12.6 gives "13" and -0.4 gives "0".
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::max(0.0, s));
    return text;
}
}  // namespace

// The reference is to a single shared report that the next level end overwrites, so copy it to
// keep it. Until a level has ended it holds default values.
const PlayMovesBehaviour::LevelReport& PlayMovesBehaviour::LastReport() {
    return g_lastReport;
}

void PlayMovesBehaviour::SetJudgeFirstMoves(bool on) {
    g_judgeFirstMoves = on;
}

// Setting _stars to -1 marks the report as not begun, which makes Decide start a new one.
// _expected may stay stale, because Decide does not compare against it while _planned is false.
void PlayMovesBehaviour::Reset() {
    _plan.clear();
    _planned = false;
    _started = false;
    _stars = -1;
    _reportedEnd = _reportedStuck = false;
}

// Replaces the plan and the expected board together, since the moves are only valid from that
// settled board. Returns whether there is a plan to follow.
bool PlayMovesBehaviour::Plan(const BoardLayout& board, AutoPlayContext& context) {
    BoardSolver::Options options;
    options.firstMoves = !_started && g_judgeFirstMoves;
    BoardSolver::Result result = BoardSolver::Solve(board, options);
    // Longer looks before giving up: a few large deals need many times the usual budget (up to
    // minutes of search), which an undecided board is worth to the bot, never to a player.
    for (int look = 0; look < 2 && result.outcome == BoardSolver::Outcome::Undecided; ++look) {
        // With the default of 60000 states the two further looks get 480000 and then 3840000.
        options.searchBudget *= 8;
        options.fewest = false;
        options.firstMoves = false;
        const double spent = result.seconds;
        const BoardSolver::Result again = BoardSolver::Solve(board, options);
        // Only the outcome and plan are taken over: the first-move counts stay those of the first
        // search, as the longer looks do not judge first moves. With the shortening to the fewest
        // moves switched off, nothing is proven about the length.
        result.outcome = again.outcome, result.plan = again.plan, result.fewestProven = false;
        result.seconds = spent + again.seconds;
    }
    _plan = std::move(result.plan);
    _expected = BoardSolver::Settle(board);
    _planned = result.outcome == BoardSolver::Outcome::Winnable;
    if (!_started) {
        // The figures below describe the whole level from its start, so later plans, which cover
        // only what is left, must not overwrite them.
        _started = true;
        _report.fewest = int(_plan.size());
        _report.fewestProven = result.fewestProven;
        _report.solveSeconds = result.seconds;
        _report.firstMoves = result.firstMoves;
        _report.deadFirstMoves = result.deadFirstMoves;
        context.Log("plan of " + std::to_string(_plan.size()) + " moves" +
                    (result.fewestProven ? " (the fewest)" : "") + " for " +
                    std::to_string(board.GoodsCount()) + " goods");
    } else {
        context.Log("planned again: " + std::to_string(_plan.size()) + " moves left");
    }
    if (!_planned && !_reportedStuck) {
        context.Log(result.outcome == BoardSolver::Outcome::Unwinnable
                        ? "no plan can clear this board, waiting for the clock"
                        : "no plan found in time, waiting for the clock");
        _reportedStuck = true;
    }
    return _planned;
}

bool PlayMovesBehaviour::Decide(AutoPlayContext& context) {
    auto* levelManager = context.Find<Gameplay::LevelManager>();
    auto* level = context.Find<Level::LevelView>();
    auto* gameView = context.Find<Gameplay::GameView>();
    auto* config = context.Find<Config::GameConfig>();
    Modules::GoodsModule* module = FindGoodsModule(context);
    if (!levelManager || !level || !gameView || !config || !gameView->TouchManager || !module) {
        Reset();
        _levelManager = nullptr;
        _module = nullptr;
        _level = nullptr;
        return false;
    }
    // Levels are told apart by the addresses of these three objects; a change in one of them
    // discards the old plan, whose shelf indexes belong to the old board.
    if (levelManager != _levelManager || module != _module || level != _level) {  // a new level
        Reset();
        _levelManager = levelManager;
        _module = module;
        _level = level;
    }
    if (_stars < 0) {
        _report = LevelReport{};
        _report.level = levelManager->Model.Level;
        _report.clock = levelManager->Model.Time.TotalSeconds();
        _report.shelves = int(level->Shelves().size());
        _report.goods = module->GoodsCount();
        _startTime = Engine::Time::time();
        _stars = levelManager->Model.Stars;
    }
    // Runs before the end check so that stars from the last merge still reach the report.
    if (levelManager->Model.Stars > _stars) {
        _stars = levelManager->Model.Stars;
        context.Log("goods merged, stars " + std::to_string(_stars));
    }
    // Checked ahead of the pause and movement checks, so the report is filed even if the level
    // ends while paused.
    if (levelManager->GameEnd()) {
        if (!_reportedEnd) {
            const double left = levelManager->Model.Time.TotalSeconds();
            _report.won = module->GoodsCount() == 0;
            _report.stars = _stars;
            _report.secondsLeft = std::max(0.0, left);
            _report.played = Engine::Time::time() - _startTime;
            g_lastReport = _report;
            if (_report.won)
                context.Log("level complete with " + std::to_string(_stars) + " stars, " + Seconds(left) +
                            " s left");
            else
                context.Log("time is up with " + std::to_string(_stars) + " stars");
        }
        _reportedEnd = true;
        return false;  // the screens' behaviours take over
    }
    // If the same level runs on after an end, its next end files the report again with updated
    // figures.
    _reportedEnd = false;
    if (levelManager->IsPaused() || !gameView->TouchManager->isActiveAndEnabled()) return false;
    if (module->IsMoving()) {
        context.Wait(kRecheck);
        return true;
    }

    // Pending advances come from the module and are matched by index, so the board's shelves must
    // be in the same order as the level's.
    BoardLayout board = BoardLayout::Read(*level);
    for (size_t s = 0; s < board.shelves.size(); ++s)
        board.shelves[s].advancePending = module->IsAdvancePending(level->Shelves()[s]);
    const BoardLayout settled = BoardSolver::Settle(board);
    if (settled.GoodsCount() == 0) {  // the last merge is on its way
        context.Wait(kRecheck);
        return true;
    }
    // Once a search has failed, _reportedStuck stays set until Reset, so the costly search is not
    // repeated and the bot just idles until the level ends.
    if (!_planned || settled != _expected) {
        if (_planned || !_reportedStuck) Plan(board, context);
        if (!_planned) {
            context.Wait(0.5f);
            return true;
        }
    }
    // Goods remain but the moves have run out: dropping the plan makes the next look search again.
    if (_plan.empty()) {
        _planned = false;
        context.Wait(kRecheck);
        return true;
    }

    const BoardSolver::Move move = _plan.front();
    ShelfView* from = level->Shelves()[size_t(move.from)];
    ShelfView* to = level->Shelves()[size_t(move.to)];
    // The plan counts on the steps already on their way: wait for those of the two shelves it touches.
    if (IsBusy(*module, *from) || IsBusy(*module, *to)) {
        context.Wait(kRecheck);
        return true;
    }
    // A move names a kind, not a slot, so the first matching good and the first free slot in the
    // row will do.
    Level::GoodSlotView *fromSlot = nullptr, *toSlot = nullptr;
    for (auto& [slot, good] : from->FrontGoodsMap)
        if (good && good->ID == move.kind && !fromSlot) fromSlot = slot;
    for (auto& [slot, good] : to->FrontGoodsMap)
        if (!good && !toSlot) toSlot = slot;
    if (!fromSlot || !toSlot) {  // not the board the plan is for after all
        _planned = false;
        context.Wait(kRecheck);
        return true;
    }
    glm::vec2 fromPoint, toPoint;
    if (!context.ScreenPoint(fromSlot->ColliderCenter(), fromPoint) ||
        !context.ScreenPoint(toSlot->ColliderCenter(), toPoint))
        return false;
    // A screen over the board (splash, pause) would take the press: wait until it has gone.
    if (auto* events = Engine::EventSystem::Current(); events && events->RaycastTop(fromPoint)) {
        context.Wait(0.25f);
        return true;
    }
    // The drop is tested that far above the finger, so the finger lets go below the slot.
    const float scale = gameView->Canvas ? gameView->Canvas->scaleFactor() : 1.0f;
    // For example, a slot at y 500 with a shift of 80 and a scale of 1.5 gives 380; a slot at y 90
    // would give -30 and is held at 1.
    toPoint.y = std::max(1.0f, toPoint.y - config->TouchShiftY * scale);
    context.Drag(fromPoint, toPoint);
    context.Log("move " + fromSlot->gameObject().Path() + " -> " + toSlot->gameObject().Path());
    // The move counts as done once the drag is requested. If it does not land, the settled board
    // will differ from this one and a new plan is made from what is really there.
    _expected = BoardSolver::Apply(settled, move);
    _plan.erase(_plan.begin());
    ++_report.moves;
    return true;
}

}  // namespace Game::Bot
