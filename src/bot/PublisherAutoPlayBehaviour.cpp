/*
 * Gets the bot past the start screen by alternating two decisions: one that only waits, then one
 * that tries a tap. The progress between them lives in _looked, so the same instance has to serve
 * successive calls.
 */
#include "bot/PublisherAutoPlayBehaviour.h"

#include <memory>
#include <string>

#include "bot/AutoPlayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "publisher/PrivacyConsentPanel.h"
#include "publisher/StartGameButton.h"

namespace Game::Bot {

namespace {
// Registration is a side effect of initialising this constant; the value itself carries nothing.
const bool g_registered = [] {
    Game::Bot::AutoPlayer::RegisterBehaviour(PublisherAutoPlayBehaviour::kOrder,
                                             [] { return std::make_unique<PublisherAutoPlayBehaviour>(); });
    return true;
}();

// True means a tap was issued; a null or non-interactable button, or one without a RectTransform,
// gives false.
bool TapButton(Game::Bot::AutoPlayContext& context, Engine::Button* button) {
    if (!button || !button->IsInteractable()) return false;
    auto* rect = button->gameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    context.Log("tap " + button->gameObject().name());
    context.Tap(rect->ScreenRect().center());
    return true;
}
}  // namespace

bool PublisherAutoPlayBehaviour::Decide(Game::Bot::AutoPlayContext& context) {
    Engine::Scene& scene = context.Scene();
    auto* privacy = scene.FindObjectOfType<Publishing::PrivacyConsentPanel>();
    auto* start = scene.FindObjectOfType<Publishing::StartGameButton>();
    if (!privacy && !start) return false;
    // A player reads the screen before pressing; the taps come one look apart.
    if (_looked < kLookSeconds) {
        _looked += kLookSeconds;
        context.Wait(kLookSeconds);
        return true;
    }
    // Cleared before the tap, so even a failed one costs a new look: 0 waits and becomes 0.5,
    // which is no longer below 0.5.
    _looked = 0;
    // While the panel is open its result is final, so start is not tried.
    if (privacy && privacy->PrivacyPanel && privacy->PrivacyPanel->activeInHierarchy())
        return TapButton(context, privacy->yesButton);
    if (start) return TapButton(context, start->gameObject().GetComponent<Engine::Button>());
    return false;
}

}  // namespace Game::Bot
