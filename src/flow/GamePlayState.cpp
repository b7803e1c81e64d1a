/*
 * Runs one visit to a loaded level. Initialize creates the visit's managers, installs them in the
 * context, subscribes to level and HUD events and then adds the modules; Dispose undoes this.
 * Level events record a replay checkpoint and, except for merges, lead to a HUD screen, while
 * requests from the HUD lead back to the loading state. A win may be held over several timer ticks
 * until its effects have finished. The state can be entered again, so managers of an earlier visit
 * are set aside rather than destroyed on the spot.
 */
#include "flow/GamePlayState.h"

#include "core/Context.h"
#include "core/GameStateManager.h"
#include "core/Timer.h"
#include "engine/platform/Replay.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "flow/GameLoadLevelState.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/GameManager.h"
#include "gameplay/Feedback/SoundEffects.h"
#include "gameplay/GameView.h"
#include "gameplay/Level/BoardDigest.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/EffectsModule.h"
#include "gameplay/Modules/GoodsModule.h"
#include "gameplay/Modules/ToolsModule.h"
#include "gameplay/Modules/UISpriteManager.h"
#include "gameplay/Modules/UISpritesModule.h"
#include "gameplay/TouchManager.h"
#include "services/Ads/AdsManager.h"
#include "services/Analytics/GameAnalyticsModule.h"
#include "services/Interstitial/InterstitialAdsModule.h"
#include "services/Vibration/VibrateModule.h"
#include "ui/Hud/GamePlay/GamePlayHudMediator.h"
#include "ui/Hud/LevelComplete/LevelCompleteHudMediator.h"
#include "ui/Hud/PurchaseTool/PurchaseToolHudMediator.h"
#include "ui/Hud/TimeIsUp/TimeIsUpHudMediator.h"
#include "ui/Hud/Tools/ToolsHudMediator.h"
#include "ui/HudManager.h"

namespace Game::States {

// Owns the managers of a finished visit, with the frame in which they were set aside. Members are
// destroyed in reverse order, so the game manager goes last.
struct GamePlayState::Retired {
    long frame;
    std::unique_ptr<Managers::GameManager> gameManager;
    std::unique_ptr<Gameplay::LevelManager> levelManager;
    std::unique_ptr<Modules::UISpriteManager> uiSpriteManager;
};

// Defaulted here, where Retired is complete; the header only declares it, and destroying the
// vector of unique_ptr needs the full type.
GamePlayState::GamePlayState() = default;
GamePlayState::~GamePlayState() = default;

void GamePlayState::RetirePreviousVisit() {
    const long frame = Engine::Time::frameCount();
    // Frees only what an earlier frame set aside. Managers retired in frame 100 survive another
    // entry in frame 100 and are freed by an entry in frame 101 or later.
    std::erase_if(_retired, [frame](const std::unique_ptr<Retired>& r) { return r->frame < frame; });
    // False on the first visit, when there is nothing to retire. Moving the unique_ptrs leaves the
    // objects at their addresses, so a call still running inside one stays valid.
    if (gameManager || levelManager || _uiSpriteManager)
        _retired.push_back(std::make_unique<Retired>(
            Retired{frame, std::move(gameManager), std::move(levelManager), std::move(_uiSpriteManager)}));
}

void GamePlayState::Initialize() {
    // Must come first: the assignments below would otherwise destroy the previous visit's managers
    // immediately.
    RetirePreviousVisit();
    gameManager = std::make_unique<Managers::GameManager>(*_config);
    const auto& model = *gameManager->Model;
    levelManager = std::make_unique<Gameplay::LevelManager>(model.Level, _levelView->Duration, model.Stars);
    _uiSpriteManager = std::make_unique<Modules::UISpriteManager>();

    // The managers enter the context before InitLevelModules adds the modules, so they can be
    // found there when the modules are created.
    _context->Install({gameManager.get()});
    _context->Install({levelManager.get()});
    _context->Install({_uiSpriteManager.get()});
    _context->ApplyInstall();
    Feedback::SoundEffects::Reload();
    _winHeld = false;

    // Handlers are attached before levelManager->Initialize(), so an event raised during that call
    // is not missed.
    levelManager->ON_LEVEL_WON.Add(Core::Callback(this, &GamePlayState::OnLevelWon));
    levelManager->ON_TIME_IS_UP.Add(Core::Callback(this, &GamePlayState::OnTimeIsUp));
    levelManager->ON_GOODS_MERGED.Add(Core::Callback(this, &GamePlayState::OnGoodsMerged));
    _hudManager->ON_NEXT_LEVEL_ASKED.Add(Core::Callback(this, &GamePlayState::OnNextLevelAsked));
    _hudManager->ON_RESTART_ASKED.Add(Core::Callback(this, &GamePlayState::OnNextLevelAsked));
    levelManager->Initialize();
    _adsManager->SetIsNoAds(model.IsNoAds);
    _adsManager->ShowBanner();
    InitLevelModules();
    _gameView->TouchManager->gameObject().SetActive(true);
    _hudManager->ShowAdditional<UI::Hud::GamePlayHudMediator>();
}

void GamePlayState::InitLevelModules() {
    Engine::SceneObject& viewHolder = _gameView->gameObject();
    // Kept as a non-owning pointer because IsWinSettled asks this module whether goods are still
    // popping; Dispose resets it.
    _goodsModule = AddModule<Modules::GoodsModule>();
    AddModule<Services::VibrateModule>();
    AddModuleWithView<Modules::UISpritesModule, Modules::UISpritesModuleView>(viewHolder);
    AddModule<Services::InterstitialAdsModule>();
    AddModule<Services::GameAnalyticsModule>();
    _toolsModule = AddModule<Modules::ToolsModule>();
    _hudManager->ShowAdditional<UI::Hud::ToolsHudMediator>();
    _toolsModule->ON_PURCHASE_ASKED.Add(Core::Callback(this, &GamePlayState::OnToolPurchaseAsked));
    // The tools' cleanup hangs on the module's own event, which is why Dispose has no separate
    // steps for the tools screens.
    _toolsModule->ON_DISPOSING.Add(Core::Callback(this, &GamePlayState::OnToolsDisposing));
    AddModuleWithView<Modules::EffectsModule, Modules::EffectsModuleView>(viewHolder);
}

void GamePlayState::Dispose() {
    // The tick handler is subscribed only while a win is held. Leaving during the hold must remove
    // it, or a later tick would open the level-complete screen outside this visit.
    if (_winHeld) _timer->TICK.Remove(Core::Callback(this, &GamePlayState::OnWinHeldTick));
    _winHeld = false;
    // Modules go first, while the managers, the context entries and the level view they may use
    // are still in place.
    DisposeLevelModules();
    _goodsModule = nullptr;
    _adsManager->HideBanner();
    _gameView->TouchManager->gameObject().SetActive(false);
    _hudManager->HideAdditional<UI::Hud::GamePlayHudMediator>();
    _hudManager->ON_NEXT_LEVEL_ASKED.Remove(Core::Callback(this, &GamePlayState::OnNextLevelAsked));
    _hudManager->ON_RESTART_ASKED.Remove(Core::Callback(this, &GamePlayState::OnNextLevelAsked));
    levelManager->ON_LEVEL_WON.Remove(Core::Callback(this, &GamePlayState::OnLevelWon));
    levelManager->ON_TIME_IS_UP.Remove(Core::Callback(this, &GamePlayState::OnTimeIsUp));
    levelManager->ON_GOODS_MERGED.Remove(Core::Callback(this, &GamePlayState::OnGoodsMerged));
    levelManager->Dispose();
    // Takes the managers out of the context but does not free them; the unique_ptrs hold them
    // until the next visit retires them.
    _context->Uninstall({gameManager.get(), levelManager.get(), _uiSpriteManager.get(), _levelView});
    // Has to run while the level object still exists, so it precedes Destroy.
    _levelView->ParkGenerated();
    _levelView->gameObject().Destroy();
}

// A replay reproduces these at the same frames, or tells where it departed.
void GamePlayState::Checkpoint(const char* kind) {
    // The board digest is computed only while a replay is active, so ordinary play does not pay
    // for it.
    if (Engine::Replay::Active())
        Engine::Replay::Checkpoint(kind, Level::BoardDigest(*_levelView, levelManager->Model));
}

void GamePlayState::OnGoodsMerged() {
    Checkpoint("merge");
}

// The rules have finished the level; what the player sees of the last merge (its pop, the stars flying
// to the counter, the celebration) plays out before the level-complete screen covers the wall.
void GamePlayState::OnLevelWon() {
    Checkpoint("level-won");
    // With nothing left to play out, the screen opens at once and no tick handler is added.
    if (IsWinSettled()) {
        ShowLevelComplete();
        return;
    }
    _winHeld = true;
    _timer->TICK.Add(Core::Callback(this, &GamePlayState::OnWinHeldTick));
}

bool GamePlayState::IsWinSettled() const {
    // A missing sprite manager or goods module counts as settled, so a null pointer cannot hold
    // the win forever.
    const bool starsFlying = _uiSpriteManager && _uiSpriteManager->StarsInFlight() > 0;
    const bool popping = _goodsModule && _goodsModule->IsPopping();
    return !starsFlying && !popping;
}

void GamePlayState::OnWinHeldTick() {
    if (!IsWinSettled()) return;
    // Unsubscribing before the screen opens makes it open once, and clearing the flag tells
    // Dispose there is no handler left to remove.
    _timer->TICK.Remove(Core::Callback(this, &GamePlayState::OnWinHeldTick));
    _winHeld = false;
    ShowLevelComplete();
}

void GamePlayState::ShowLevelComplete() {
    Feedback::SoundEffects::Play(Feedback::SoundEffects::Sound::LevelComplete);
    _hudManager->ShowAdditional<UI::Hud::LevelCompleteHudMediator>();
}

void GamePlayState::OnTimeIsUp() {
    Checkpoint("time-up");
    _hudManager->ShowAdditional<UI::Hud::TimeIsUpHudMediator>();
}

void GamePlayState::OnToolPurchaseAsked(Modules::ToolModel* model) {
    _hudManager->ShowAdditional<UI::Hud::PurchaseToolHudMediator>(model);
}

void GamePlayState::OnToolsDisposing() {
    _toolsModule->ON_PURCHASE_ASKED.Remove(Core::Callback(this, &GamePlayState::OnToolPurchaseAsked));
    _toolsModule->ON_DISPOSING.Remove(Core::Callback(this, &GamePlayState::OnToolsDisposing));
    // Cleared only after both removals, which still go through the pointer.
    _toolsModule = nullptr;
    _hudManager->HideAdditional<UI::Hud::PurchaseToolHudMediator>();
    _hudManager->HideAdditional<UI::Hud::ToolsHudMediator>();
}

// Both the level-complete screen and the time-up screen's restart load the saved level afresh.
void GamePlayState::OnNextLevelAsked() {
    _gameStateManager->SwitchToState<GameLoadLevelState>();
}

}  // namespace Game::States
