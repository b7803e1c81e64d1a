#include "CompositionRoot.h"

#include "core/GameStartBehaviour.h"
#include "engine/platform/Runtime.h"
#include "flow/GameInitializeState.h"

namespace App {

void ComposeGame() {
    // The runtime's systems, in the order they run within each phase of a frame
    // (before update, fixed step, after late update, render, end of frame).
    Engine::Runtime::SetSystemOrder({
        "Bot",              // the player bot's pointer events, before the widgets hear them (--autoplay only)
        "EventSystem",      // pointer events to the topmost widget or the touch surface
        "Physics",          // Bullet: fixed steps, colliders follow their transforms
        "UiUpload",         // textures the canvases will draw, decoded several at a time, uploaded
        "Render",           // the 3D scene: shadows, opaque, transparent, particles (windowed runs only)
        "UiRender",         // the canvases over it
        "PrefsFlush",       // a changed preferences store is written once per frame, atomically
        "SaveNotice",       // after the flush: its first failure of a run tells the player, on screen
        "ScreenCapture",    // --screenshot and asked-for pictures of the drawn frame
        "AudioShutdown",    // the mixer closes when the runtime ends
        "HapticsShutdown",  // the rumble device closes when the runtime ends
    });

    // The long-lived managers the game scene's entry component installs, after the injector, in this
    // order; then it enters the first game state, which loads the configuration and the saved level.
    Game::Core::GameStartBehaviour::SetRootObjectOrder({
        "HudManager",        // screens: shows and hides them, passes on what they ask for
        "GameStateManager",  // the flow's game states
        "ResourcesManager",  // goods, icons and templates by configuration
        "AdsManager",        // banner, interstitial and rewarded videos through the publisher proxy
        "TrackingManager",   // the tracking-consent prompt
        "AnalyticManager",   // analytics events to their services
    });
    Game::Core::GameStartBehaviour::SetInitialState<Game::States::GameInitializeState>();
}

const std::vector<std::string>& SceneBuildOrder() {
    static const std::vector<std::string> order{"health", "Start", "Gameplay"};
    return order;
}

}  // namespace App
