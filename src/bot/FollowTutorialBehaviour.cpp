#include "bot/FollowTutorialBehaviour.h"

#include <algorithm>
#include <memory>
#include <string>

#include "bot/AutoPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/Config/GameConfig.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/TouchManager.h"
#include "gameplay/Tutorial/TutorialManager.h"

namespace Game::Bot {

namespace {
constexpr float kRecheck = 0.25f;

const bool g_registered = [] {
    AutoPlayer::RegisterBehaviour(FollowTutorialBehaviour::kOrder,
                                  [] { return std::make_unique<FollowTutorialBehaviour>(); });
    return true;
}();

// The front slot at `slotIndex` of the shelf at `shelfIndex`, or nullptr.
std::pair<Level::ShelfView*, Level::GoodSlotView*> SlotAt(const Level::LevelView& level, int shelfIndex,
                                                          int slotIndex) {
    const auto& shelfs = level.Shelves();
    if (shelfIndex < 0 || size_t(shelfIndex) >= shelfs.size()) return {nullptr, nullptr};
    Level::ShelfView* shelf = shelfs[size_t(shelfIndex)];
    if (slotIndex < 0 || size_t(slotIndex) >= shelf->FrontGoodsMap.size()) return {shelf, nullptr};
    return {shelf, shelf->FrontGoodsMap[size_t(slotIndex)].first};
}
}  // namespace

bool FollowTutorialBehaviour::Decide(AutoPlayContext& context) {
    auto* tutorial = context.Find<Tutorial::TutorialManager>();
    auto* levelManager = context.Find<Gameplay::LevelManager>();
    auto* level = context.Find<Level::LevelView>();
    auto* gameView = context.Find<Gameplay::GameView>();
    auto* config = context.Find<Config::GameConfig>();
    if (!tutorial || !levelManager || !level || !gameView || !config || !gameView->TouchManager) return false;
    if (levelManager->GameEnd()) return false;

    const Config::TutorialStep step = tutorial->GetCurrentStep();
    const auto info = tutorial->StepInfoMap.find(step);
    if (step == Config::TutorialStep::none || info == tutorial->StepInfoMap.end() ||
        info->second.Indexes.size() < 4 || levelManager->IsPaused() ||
        !gameView->TouchManager->isActiveAndEnabled()) {
        context.Wait(kRecheck);  // nothing is touchable: the level plays itself out
        return true;
    }
    const auto& indexes = info->second.Indexes;
    const auto [takeShelf, take] = SlotAt(*level, indexes[0], indexes[1]);
    const auto [putShelf, put] = SlotAt(*level, indexes[2], indexes[3]);
    if (!take || !put) return false;
    // Until the goods have come forward, or while the step's merge is still pending, there is nothing to do.
    if (!takeShelf->FrontGood(take) || putShelf->FrontGood(put)) {
        context.Wait(kRecheck);
        return true;
    }
    glm::vec2 from, to;
    if (!context.ScreenPoint(take->ColliderCenter(), from) || !context.ScreenPoint(put->ColliderCenter(), to))
        return false;
    if (auto* events = Engine::EventSystem::Current(); events && events->RaycastTop(from)) {
        context.Wait(kRecheck);  // a screen over the board would take the press
        return true;
    }
    // The drop is tested above the finger, so the finger lets go below the slot the hand points to.
    const float scale = gameView->Canvas ? gameView->Canvas->scaleFactor() : 1.0f;
    to.y = std::max(1.0f, to.y - config->TouchShiftY * scale);
    context.Drag(from, to);
    context.Log("tutorial " + Config::ToString(step) + ": " + take->gameObject().Path() + " -> " +
                put->gameObject().Path());
    return true;
}

}  // namespace Game::Bot
