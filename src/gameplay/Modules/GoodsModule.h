#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "core/Fwd.h"
#include "core/Inject.h"
#include "core/Module.h"
#include "core/TimerDelayer.h"
#include "engine/Fwd.h"
#include "engine/ui/PointerEventData.h"
#include "game/Config/Fwd.h"
#include "game/Managers/Fwd.h"
#include "gameplay/Feedback/GoodsPopper.h"
#include "gameplay/Fwd.h"
#include "gameplay/Level/Fwd.h"
#include "gameplay/Modules/Fwd.h"

namespace Game::Modules {

// The rules of the puzzle: which good a touch picks, where a released good lands, when three of a kind
// merge, when a shelf's next layer comes forward, and when the level is won. Every timed step runs on
// the module's own delayed-action queue, so disposing the module stops all of them.
//
// Overlaps the basic rules leave open, and how they are settled here:
// - Goods whose merge is pending are locked: they cannot be picked, and a second merge test never
//   schedules them again. If the hint removes one of them first, the merge is dropped (the hint already
//   paid the stars for what it removed).
// - An advance runs only onto an empty front row that no good is gliding into; otherwise it is dropped
//   and the next time the row empties schedules it again. So a drop into a row whose advance is pending
//   simply keeps the layer waiting, and no good is ever overwritten out of every map.
// - The hint may remove the good that is being moved: its move is cancelled with it.
//   An advance dropped because a good was gliding into the row is owed to that shelf: if the glide is
//   cancelled (the hint took the good), the advance is scheduled again.
// - A layer of nothing but empty places brings nothing forward and leaves the row empty until the next
//   trigger (a good taken from the shelf to another, a merge on it, or a hint removal on it).
class GoodsModule : public Game::Core::Module<> {
    SHELFMATCH_INJECTABLE(GoodsModule, Game::Core::Module<>)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(private, Gameplay::GameView, _gameView)
    SHELFMATCH_INJECT(private, Core::Context, _context)
    SHELFMATCH_INJECT(private, Game::Level::LevelView, _levelView)
    SHELFMATCH_INJECT(private, Game::Config::GameConfig, _gameConfig)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, Game::Managers::ResourcesManager, _resourcesManager)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)
    SHELFMATCH_INJECT(private, Game::Modules::UISpriteManager, _UISpriteManager)

public:
    static constexpr float _moveLayersDuration = 0.5f;
    static constexpr float _goodMoveToNewSlotDuration = 0.1f;
    static constexpr float _goodMoveBackDuration = 0.2f;
    static constexpr float _goodsMergeDuration = 0.3f;

    GoodsModule();
    ~GoodsModule() override;

    void Initialize() override;
    void Dispose() override;

    // What the rest of the level may ask.
    int GoodsCount() const { return _goodsCount; }
    // A good is being dragged or is gliding to a slot.
    bool IsMoving() const { return _controller != nullptr; }
    Level::GoodController* Controller() const { return _controller; }
    bool IsMergePending(const Level::GoodView* good) const;
    // The shelf's next layer is due to come forward (scheduled, not yet run).
    bool IsAdvancePending(const Level::ShelfView* shelf) const;
    // The slot a release at this screen point aims at (the touch shift included), free or not; none when
    // the shifted point finds no slot.
    Level::GoodSlotView* DropSlotFor(glm::vec2 releasePoint) const;
    // Matched goods still showing their pop after leaving the board.
    bool IsPopping() const { return _popper.IsBusy(); }
    const std::shared_ptr<Engine::Material>& MaterialDefault() const { return _materialDefault; }
    const std::shared_ptr<Engine::Material>& MaterialInactive() const { return _materialInactive; }

private:
    void OnTick();
    void OnDown(const Engine::PointerEventData& eventData);
    void OnUp(const Engine::PointerEventData& eventData);
    void GoodArrivedToSlot(Level::GoodSlotView* slot, unsigned move);
    Level::GoodView* FindGood(const Level::GoodSlotView* slot) const;
    Level::ShelfView* FindShelf(const Level::GoodSlotView* slot) const;
    Level::GoodSlotView* SlotAt(glm::vec2 screenPoint) const;
    void TryToMergeGoods(Level::ShelfView* shelf);
    bool IsAllGoodsMatch(const Level::ShelfView* shelf) const;
    void MergeGoodsFinished(Level::ShelfView* shelf, std::vector<Level::GoodView*> goodsToKill);
    void KillGood(Level::GoodView* good);
    void PopGood(Level::GoodView* good);
    void AddStars(int count, glm::vec3 position);
    void TryToMoveShelfLayers(Level::ShelfView* shelf);
    void MoveShelfLayers(Level::ShelfView* shelf);
    void OnShelfLayersAnimationFinished(Level::ShelfView* shelf);
    void OnExecuteHintTool(const std::vector<Level::GoodSlotView*>& slotsToKill);
    void CheckGoodsOver();
    static bool HasGoods(const std::vector<Level::GoodsLayerView*>& layers);
    void StartGlide(Level::GoodSlotView* target, float duration);
    void EndMove();
    // Ends a move before its arrival (the hint took the good), giving back an advance it held up.
    void CancelMove();

    Game::Core::TimerDelayer _timerDelayer;
    std::shared_ptr<Engine::Material> _materialDefault;
    std::shared_ptr<Engine::Material> _materialInactive;
    Level::GoodController* _controller = nullptr;   // the move under way: _moves, or none
    std::unique_ptr<Level::GoodController> _moves;  // made on the level's first pick, kept for the others
    Level::GoodSlotView* _clickedSlot = nullptr;
    Level::GoodSlotView* _targetSlot = nullptr;  // where the gliding good is heading
    unsigned _move = 0;                          // numbers moves, so a cancelled move's arrival is ignored
    std::vector<Level::GoodView*> _mergingGoods;
    std::vector<Level::ShelfView*> _pendingAdvances;  // one entry per scheduled advance
    Level::ShelfView* _heldForGlide = nullptr;        // its advance was dropped for the glide under way
    Feedback::GoodsPopper _popper;
    int _goodsCount = 0;
    float _touchShiftY = 0;
    float _scaleFactor = 1;
    bool _initialized = false;
};

}  // namespace Game::Modules
