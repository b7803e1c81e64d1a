#include "bot/ScreensAutoPlayBehaviour.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "bot/AutoPlayer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameView.h"
#include "ui/Hud/LevelComplete/LevelCompleteHudView.h"
#include "ui/Hud/PurchaseTool/PurchaseToolHudView.h"
#include "ui/Hud/Settings/SettingsHudView.h"
#include "ui/Hud/Shop/ShopHudView.h"
#include "ui/Hud/SplashScreen/SplashScreenHudView.h"
#include "ui/Hud/TimeIsUp/TimeIsUpHudView.h"

namespace Game::Bot {

namespace {
const bool g_registered = [] {
    Game::Bot::AutoPlayer::RegisterBehaviour(ScreensAutoPlayBehaviour::kOrder,
                                             [] { return std::make_unique<ScreensAutoPlayBehaviour>(); });
    Game::Bot::AutoPlayer::RegisterBehaviour(SplashAutoPlayBehaviour::kOrder,
                                             [] { return std::make_unique<SplashAutoPlayBehaviour>(); });
    return true;
}();

template <class T>
T* OpenView(const Gameplay::GameView& gameView) {
    for (Engine::SceneObject* holder : gameView.AllHuds())
        if (T* view = holder ? holder->FindComponent<T>() : nullptr; view && holder->activeInHierarchy())
            return view;
    return nullptr;
}

// The command line lets through 1 to a million; anything else set by hand (not a whole number, or
// past an int, which atoi would have made any value at all) means no limit is set.
int LevelsSetting() {
    const std::string text = Engine::Application::Setting("levels");
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(text);
}
}  // namespace

bool ScreensAutoPlayBehaviour::TapButton(Game::Bot::AutoPlayContext& context, Engine::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    auto* rect = button->gameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    context.Tap(rect->ScreenRect().center());
    return true;
}

bool ScreensAutoPlayBehaviour::Decide(Game::Bot::AutoPlayContext& context) {
    auto* gameView = context.Find<Gameplay::GameView>();
    if (!gameView) return false;
    auto* complete = OpenView<UI::Hud::LevelCompleteHudView>(*gameView);
    auto* timeUp = OpenView<UI::Hud::TimeIsUpHudView>(*gameView);
    if (!complete) _adTried = false;
    // Every level ends on one of these screens; the last one wanted ends the run instead of going on.
    const int levels = LevelsSetting();
    auto endLevel = [&](Engine::Button* button, const char* line) {
        if (!button || !button->IsInteractable()) return false;
        if (levels > 0 && ++_levelsEnded >= levels) {
            context.Log("ended " + std::to_string(_levelsEnded) + " levels, quitting");
            // A run whose progress is not on disk has not done its job, whatever it played.
            const bool saved = Engine::Prefs::Save();
            if (!saved) context.Log("progress could not be saved (see the store's error above)");
            Engine::Application::Quit(saved ? 0 : 1);
            context.Wait(1.0f);
            return true;
        }
        context.Log(line);
        return TapButton(context, button);
    };

    if (complete) {
        // A locked premium good is worth the ad; the next button shows once it may be pressed.
        if (!_adTried && TapButton(context, complete->AdsBtn())) {
            _adTried = true;  // once: an ad that does not complete leaves the good locked
            context.Log("unlocking the premium reward");
            return true;
        }
        if (endLevel(complete->NextBtn(), "next level")) return true;
        context.Wait(0.25f);
        return true;
    }
    if (timeUp) {
        if (endLevel(timeUp->RestartBtn(), "time is up, restarting")) return true;
        context.Wait(0.25f);
        return true;
    }
    if (auto* purchase = OpenView<UI::Hud::PurchaseToolHudView>(*gameView))
        return TapButton(context, purchase->CloseButton());
    if (auto* shop = OpenView<UI::Hud::ShopHudView>(*gameView)) return TapButton(context, shop->CloseBtn());
    if (auto* settings = OpenView<UI::Hud::SettingsHudView>(*gameView))
        return TapButton(context, settings->CloseBtn());
    return false;
}

bool SplashAutoPlayBehaviour::Decide(Game::Bot::AutoPlayContext& context) {
    auto* gameView = context.Find<Gameplay::GameView>();
    if (!gameView || !OpenView<UI::Hud::SplashScreenHudView>(*gameView)) return false;
    context.Wait(0.25f);  // the splash covers the board until its time is up
    return true;
}

}  // namespace Game::Bot
