/*
 * Runs the puzzle as a chain of delayed steps. A touch picks a front good, its release starts a
 * glide, and the arrival rewrites the front rows; that can start a merge on the target row and an
 * advance on the source row. A finished merge books the next advance and tests for the end of the
 * level. FrontGoodsMap decides where a good stands, while _mergingGoods, _pendingAdvances and
 * _targetSlot tell what is still under way. Delayed steps recheck the board when they run, because
 * a hint can change it in between.
 */
#include "gameplay/Modules/GoodsModule.h"

#include <algorithm>

#include "core/Context.h"
#include "core/Timer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/Config/GameConfig.h"
#include "game/GameConstants.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ResourcesManager.h"
#include "gameplay/Feedback/SoundEffects.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/GoodController.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/GoodsLayerView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/UISpriteManager.h"
#include "gameplay/TouchManager.h"

namespace Game::Modules {

using Level::GoodSlotView;
using Level::GoodView;
using Level::ShelfView;
using Sound = Feedback::SoundEffects::Sound;

GoodsModule::GoodsModule() {
    _mergingGoods.reserve(16);
    _pendingAdvances.reserve(32);
}
GoodsModule::~GoodsModule() = default;

void GoodsModule::Initialize() {
    _touchShiftY = _gameConfig->TouchShiftY;
    _scaleFactor = _gameView->Canvas ? _gameView->Canvas->scaleFactor() : 1.0f;
    _controller = nullptr;
    _moves.reset();
    _materialDefault = _resourcesManager->LoadGoodMaterialDefault();
    _materialInactive = _resourcesManager->LoadGoodMaterialInactive();

    // Counts the goods waiting in the layers. From here the count falls only in KillGood and
    // PopGood; an advance moves goods forward without changing it.
    for (ShelfView* shelf : _levelView->Shelves())
        for (Level::GoodsLayerView* layer : shelf->Layers)
            for (auto& [holder, good] : layer->GoodsMap)
                if (good) {
                    good->ApplyMaterial(_materialInactive);
                    ++_goodsCount;
                }
    // A shelf with an empty front row gets its first layer through the same half-second advance as
    // later ones, so those goods cannot be picked before it has run.
    for (ShelfView* shelf : _levelView->Shelves()) TryToMoveShelfLayers(shelf);
    _gameView->FrameWall(_levelView);

    _gameView->TouchManager->ON_DOWN.Add(Core::Callback(this, &GoodsModule::OnDown));
    _gameView->TouchManager->ON_UP.Add(Core::Callback(this, &GoodsModule::OnUp));
    _levelManager->ON_EXECUTE_HINT_TOOL.Add(Core::Callback(this, &GoodsModule::OnExecuteHintTool));
    _timer->TICK.Add(Core::Callback(this, &GoodsModule::OnTick));
    _initialized = true;
}

void GoodsModule::Dispose() {
    // Makes a second Dispose, or one without Initialize, do nothing, so the materials are not
    // released twice.
    if (!_initialized) return;
    _initialized = false;
    _resourcesManager->ReleaseAsset(Managers::ResourcesManager::kGoodMaterialDefaultPath);
    _resourcesManager->ReleaseAsset(Managers::ResourcesManager::kGoodMaterialInactivePath);
    _gameView->TouchManager->ON_DOWN.Remove(Core::Callback(this, &GoodsModule::OnDown));
    _gameView->TouchManager->ON_UP.Remove(Core::Callback(this, &GoodsModule::OnUp));
    _levelManager->ON_EXECUTE_HINT_TOOL.Remove(Core::Callback(this, &GoodsModule::OnExecuteHintTool));
    _timer->TICK.Remove(Core::Callback(this, &GoodsModule::OnTick));
    // The queued steps carry raw shelf and good pointers, which must not be used once the level's
    // objects are gone.
    _timerDelayer.Reset();
    _pendingAdvances.clear();
    _heldForGlide = nullptr;
    // A drag or glide in progress ends here: the level's objects are about to go.
    EndMove();
    _moves.reset();
    _mergingGoods.clear();
    _popper.Clear();
}

void GoodsModule::OnTick() {
    // The delayed steps go first, so a pop they begin is already with the popper when it is ticked
    // below.
    _timerDelayer.Tick();
    _popper.Tick(Engine::Time::deltaTime());
}

bool GoodsModule::IsMergePending(const GoodView* good) const {
    return good && std::find(_mergingGoods.begin(), _mergingGoods.end(), good) != _mergingGoods.end();
}

GoodView* GoodsModule::FindGood(const GoodSlotView* slot) const {
    // A null result has two meanings, an empty slot or a slot no shelf has, so callers that need
    // to tell them apart must check the slot too.
    if (!slot) return nullptr;
    for (ShelfView* shelf : _levelView->Shelves())
        if (shelf->HasSlot(slot)) return shelf->FrontGood(slot);
    return nullptr;
}

ShelfView* GoodsModule::FindShelf(const GoodSlotView* slot) const {
    if (!slot) return nullptr;
    for (ShelfView* shelf : _levelView->Shelves())
        if (shelf->HasSlot(slot)) return shelf;
    return nullptr;
}

GoodSlotView* GoodsModule::SlotAt(glm::vec2 screenPoint) const {
    Engine::Camera* camera = _gameView->Camera;
    if (!camera) return nullptr;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(screenPoint, 0.0f)), hit))
        return nullptr;
    if (auto* slot = hit.gameObject ? hit.gameObject->GetComponent<GoodSlotView>() : nullptr) return slot;
    // A slot's box may sit on another object than the slot itself.
    for (ShelfView* shelf : _levelView->Shelves())
        for (auto& [slot, good] : shelf->FrontGoodsMap)
            if (slot->Collider() == hit.collider) return slot;
    return nullptr;
}

void GoodsModule::OnDown(const Engine::PointerEventData& eventData) {
    // Only one good moves at a time: a second touch is ignored while the first good is held or
    // still gliding.
    if (_controller) return;
    GoodSlotView* slot = SlotAt(eventData.position);
    // A touch that hits no slot gives null here as well, so the test below covers both a miss and
    // an empty slot.
    GoodView* good = FindGood(slot);
    if (!good || IsMergePending(good)) return;
    _clickedSlot = slot;
    _targetSlot = nullptr;
    if (!_moves)
        _moves = std::make_unique<Level::GoodController>(good, *_context);
    else
        _moves->Take(good);
    _controller = _moves.get();
    _controller->FollowTouch(eventData);
    _gameManager->FireVibrate();
    Feedback::SoundEffects::Play(Sound::Pick);
}

void GoodsModule::OnUp(const Engine::PointerEventData& eventData) {
    if (!_controller || _targetSlot) return;  // nothing held, or already gliding
    GoodSlotView* target = DropSlotFor(eventData.position);
    // The held good stays in its old slot on the board until it lands. Dropping it back there
    // therefore finds the slot taken and uses the return glide of 0.2 seconds, not the 0.1 of a
    // new slot.
    if (target && !FindGood(target))
        StartGlide(target, _goodMoveToNewSlotDuration);
    else
        StartGlide(_clickedSlot, _goodMoveBackDuration);
}

GoodSlotView* GoodsModule::DropSlotFor(glm::vec2 releasePoint) const {
    // The canvas scale follows the window, which may have been resized since the level started.
    const float scale = _gameView->Canvas ? _gameView->Canvas->scaleFactor() : _scaleFactor;
    // The shift is multiplied by the canvas scale to match screen points: a shift of 40 at scale
    // 1.5 adds 60 to y.
    return SlotAt(releasePoint + glm::vec2(0.0f, _touchShiftY * scale));
}

void GoodsModule::StartGlide(GoodSlotView* target, float duration) {
    _targetSlot = target;
    _controller->MoveToPosition(target->Position(), duration);
    // The arrival carries the current move number. If move 7 is cancelled, EndMove raises _move to
    // 8, and the arrival that still carries 7 is ignored even when another good is held by then.
    _timerDelayer.DelayAction(duration,
                              Core::Callback<GoodSlotView*, unsigned>(this, &GoodsModule::GoodArrivedToSlot),
                              target, _move);
}

void GoodsModule::EndMove() {
    if (_controller) _controller->Dispose();
    _controller = nullptr;
    _clickedSlot = _targetSlot = nullptr;
    ++_move;
}

void GoodsModule::GoodArrivedToSlot(GoodSlotView* slot, unsigned move) {
    if (!_controller || move != _move) return;  // the move was cancelled (the hint took the good)
    GoodView* good = _controller->View();
    // The return glide keeps the same move number, since EndMove has not run, so its own arrival
    // passes the test above.
    if (slot != _clickedSlot && FindGood(slot)) {
        // Defensive: never overwrite a good on the board; go back instead.
        StartGlide(_clickedSlot, _goodMoveBackDuration);
        return;
    }
    good->SetParentAndReset(*slot);
    _heldForGlide = nullptr;  // the good is in: the row is no longer empty
    // Settled before _clickedSlot is cleared below, because the closing sound still depends on it.
    const bool landed = slot != _clickedSlot;
    if (landed) {
        ShelfView* from = FindShelf(_clickedSlot);
        ShelfView* to = FindShelf(slot);
        if (from) from->SetFrontGood(_clickedSlot, nullptr);
        if (to) to->SetFrontGood(slot, good);
        _clickedSlot = _targetSlot = nullptr;  // the row tests below must see the move as finished
        TryToMergeGoods(to);
        // After a move within one shelf the good is still in that row, so only a different source
        // shelf can have been emptied.
        if (to != from) TryToMoveShelfLayers(from);
    }
    EndMove();
    _gameManager->FireVibrate();
    Feedback::SoundEffects::Play(landed ? Sound::Drop : Sound::Return);
}

// Empty places are skipped and the final count rejects a row with too few goods. If GoodsPerLayer
// is three, IDs 7, 7 and an empty place count two and fail, 7, 7, 5 fails at the third good, and
// 7, 7, 7 matches.
bool GoodsModule::IsAllGoodsMatch(const ShelfView* shelf) const {
    int count = 0, id = 0;
    for (auto& [slot, good] : shelf->FrontGoodsMap) {
        if (!good) continue;
        if (count == 0)
            id = good->ID;
        else if (good->ID != id)
            return false;
        ++count;
    }
    return count >= Game::GameConstants::GoodsPerLayer;
}

void GoodsModule::TryToMergeGoods(ShelfView* shelf) {
    if (!shelf || !IsAllGoodsMatch(shelf)) return;
    std::vector<GoodView*> goodsToKill;
    goodsToKill.reserve(shelf->FrontGoodsMap.size());
    // This loop only collects, so finding a good that is already scheduled leaves the row
    // untouched and it pays out once. The list keeps slot order, which MergeGoodsFinished relies
    // on when it compares place by place.
    for (auto& [slot, good] : shelf->FrontGoodsMap) {
        if (IsMergePending(good)) return;  // already scheduled
        goodsToKill.push_back(good);
    }
    for (GoodView* good : goodsToKill) {
        _mergingGoods.push_back(good);
        _popper.Squash(good);
    }
    _timerDelayer.DelayAction(
        _goodsMergeDuration,
        Core::Callback<ShelfView*, std::vector<GoodView*>>(this, &GoodsModule::MergeGoodsFinished), shelf,
        std::move(goodsToKill));
}

void GoodsModule::MergeGoodsFinished(ShelfView* shelf, std::vector<GoodView*> goodsToKill) {
    // The hint may have taken some of these goods during the pause: then the merge is off.
    bool intact = true;
    // Each good must still stand in the place it was scheduled from. If the hint took the middle
    // one of three, place 1 no longer holds it, the merge is dropped and the other two are
    // unlocked.
    for (size_t i = 0; i < goodsToKill.size(); ++i)
        intact = intact && i < shelf->FrontGoodsMap.size() &&
                 shelf->FrontGoodsMap[i].second == goodsToKill[i] && IsMergePending(goodsToKill[i]);
    if (!intact) {
        for (GoodView* good : goodsToKill) {
            std::erase(_mergingGoods, good);
            _popper.Unsquash(good);
        }
        return;
    }
    AddStars(int(goodsToKill.size()), shelf->transform().position());
    _levelManager->FireGoodsMerged();
    Feedback::SoundEffects::Play(Sound::Merge);
    if (!shelf->FrontGoodsMap.empty()) {
        // The burst goes off in front of the row's middle slot.
        const GoodSlotView* middle = shelf->FrontGoodsMap[shelf->FrontGoodsMap.size() / 2].first;
        const glm::vec3 size = middle->ColliderSize();
        _levelManager->FireGoodsPopped(middle->Position() + glm::vec3(0.0f, 0.5f * size.y, -size.z));
    }
    // The row lets go of its goods first, so no lookup finds one that has been handed to the
    // popper. The row is then known to be empty, which is why MoveShelfLayers is called without
    // the usual test.
    for (auto& entry : shelf->FrontGoodsMap) entry.second = nullptr;
    for (GoodView* good : goodsToKill) PopGood(good);
    MoveShelfLayers(shelf);
    CheckGoodsOver();
}

void GoodsModule::CheckGoodsOver() {
    // Goods in the back layers are part of the count, so an empty front row on every shelf does
    // not end the level while layers still hold goods.
    if (_goodsCount > 0) return;
    _gameManager->FireTryToShowInt();
    _levelManager->FireGoodsOver();
}

void GoodsModule::KillGood(GoodView* good) {
    if (!good) return;
    // MergeGoodsFinished takes a good's absence from this list as a sign that the merge is off, so
    // the good must leave it before its object is destroyed.
    std::erase(_mergingGoods, good);
    _popper.Forget(good);
    good->gameObject().Destroy();
    --_goodsCount;
}

// Like KillGood, but the good's look lingers for its pop; it is off the board and out of the count now.
void GoodsModule::PopGood(GoodView* good) {
    if (!good) return;
    std::erase(_mergingGoods, good);
    _popper.Pop(good);
    --_goodsCount;
}

void GoodsModule::AddStars(int count, glm::vec3 position) {
    _levelManager->Model.Stars += count;
    _levelManager->Model.SetChanged();
    _UISpriteManager->FireSpawnUISprite(count, position);
}

void GoodsModule::TryToMoveShelfLayers(ShelfView* shelf) {
    if (shelf && shelf->FrontGoodsCount() == 0) MoveShelfLayers(shelf);
}

void GoodsModule::MoveShelfLayers(ShelfView* shelf) {
    // Each call adds an entry, even for a shelf that already has one. Each finished advance
    // removes one, so IsAdvancePending stays true until the last of them has run.
    _pendingAdvances.push_back(shelf);
    _timerDelayer.DelayAction(_moveLayersDuration,
                              Core::Callback<ShelfView*>(this, &GoodsModule::OnShelfLayersAnimationFinished),
                              shelf);
}

void GoodsModule::OnShelfLayersAnimationFinished(ShelfView* shelf) {
    // Only an empty row that no good is gliding into takes the next layer; otherwise the layer waits
    // until the row empties again (which schedules a fresh advance).
    if (auto it = std::find(_pendingAdvances.begin(), _pendingAdvances.end(), shelf);
        it != _pendingAdvances.end())
        _pendingAdvances.erase(it);
    // This also stops the second of two advances booked for one shelf once the first has filled
    // the row, so a layer is not laid over another.
    if (shelf->FrontGoodsCount() > 0) return;
    if (_targetSlot && shelf->HasSlot(_targetSlot)) {
        _heldForGlide = shelf;
        return;
    }

    if (!shelf->Layers.empty()) {
        Level::GoodsLayerView* layer = shelf->Layers.front();
        for (size_t i = 0; i < shelf->FrontGoodsMap.size(); ++i) {
            // Layer places are keyed by number, and place i feeds slot i of the row. A layer with
            // keys 0 and 2 fills the outer slots of a row of three and leaves slot 1 empty.
            auto it = layer->GoodsMap.find(int(i));
            if (it == layer->GoodsMap.end()) continue;
            auto& [slot, front] = shelf->FrontGoodsMap[i];
            front = it->second;
            if (front) {
                front->ApplyMaterial(_materialDefault);
                front->SetParentAndReset(*slot);
            }
        }
        layer->ClearGoods();  // its goods now belong to the front row
        // Layer 0 has just been emptied and is erased below, so the refresh starts at the layer
        // behind it.
        for (size_t l = 1; l < shelf->Layers.size(); ++l)
            for (auto& [holder, good] : shelf->Layers[l]->GoodsMap)
                if (good) good->ApplyMaterial(_materialInactive);
        shelf->Layers.erase(shelf->Layers.begin());
        // A layer of nothing but empty places leaves the row empty until the next trigger: that empty
        // row is the room the empty places are dealt for.
    }
    // A layer can come forward already matching; it then merges without a touch, and that merge
    // books the next advance.
    TryToMergeGoods(shelf);
}

bool GoodsModule::HasGoods(const std::vector<Level::GoodsLayerView*>& layers) {
    for (Level::GoodsLayerView* layer : layers)
        for (auto& [holder, good] : layer->GoodsMap)
            if (good) return true;
    return false;
}

bool GoodsModule::IsAdvancePending(const ShelfView* shelf) const {
    return std::find(_pendingAdvances.begin(), _pendingAdvances.end(), shelf) != _pendingAdvances.end();
}

void GoodsModule::CancelMove() {
    // Must be read before EndMove clears _targetSlot. While the good is only being dragged there
    // is no target, so heading is null and no advance is given back.
    ShelfView* heading = FindShelf(_targetSlot);
    EndMove();
    // An advance dropped for this glide is owed: with the glide gone nothing else would bring it.
    if (heading && heading == _heldForGlide) TryToMoveShelfLayers(heading);
    _heldForGlide = nullptr;
}

void GoodsModule::OnExecuteHintTool(const std::vector<GoodSlotView*>& slotsToKill) {
    if (slotsToKill.empty()) return;
    std::vector<ShelfView*> shelves;
    shelves.reserve(slotsToKill.size());
    for (GoodSlotView* slot : slotsToKill) {
        GoodView* good = FindGood(slot);
        ShelfView* shelf = FindShelf(slot);
        if (!shelf) continue;
        // Each shelf is listed once, however many of its slots the hint chose.
        if (std::find(shelves.begin(), shelves.end(), shelf) == shelves.end()) shelves.push_back(shelf);
        shelf->SetFrontGood(slot, nullptr);
        // A good in hand still belongs to its old slot, so the hint can choose it. The move must
        // end before KillGood destroys the good the controller is holding.
        if (good && _controller && _controller->View() == good) CancelMove();
        KillGood(good);
    }
    // The stars start from the second slot, the middle one of three, or from the only slot when
    // there is just one. A null entry falls back to the origin.
    const GoodSlotView* from = slotsToKill.size() > 1 ? slotsToKill[1] : slotsToKill[0];
    AddStars(int(slotsToKill.size()), from ? from->Position() : glm::vec3(0.0f));
    // The rows are tested after all removals, so a shelf that loses its last two goods together
    // gets one advance from this loop instead of one for each good.
    for (ShelfView* shelf : shelves) TryToMoveShelfLayers(shelf);
    // The hint is offered only while more than three goods are left, but a level with no goods must end.
    if (!_levelManager->GameEnd()) CheckGoodsOver();
}

}  // namespace Game::Modules
