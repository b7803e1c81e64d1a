#pragma once
#include "gameplay/Bot/AutoPlayBehaviour.h"

namespace Engine {
class Button;
}

namespace Game::UI::Hud {

// The bot's way through the screens, as a player goes: it waits while the splash screen covers the
// board, unlocks a premium reward with the offered ad, presses next on the level-complete screen once the
// button shows, restarts on the time-up screen and closes a purchase or shop screen it finds open.
// With the "levels" setting it quits (status 0) once that many levels have ended.
class ScreensAutoPlayBehaviour : public Game::Bot::AutoPlayBehaviour {
public:
    static constexpr int Order = 50;  // before moves on the board

    std::string_view Name() const override { return "Screens"; }
    bool Decide(Game::Bot::AutoPlayContext& context) override;

    int LevelsEnded() const { return _levelsEnded; }

private:
    // Taps the button's centre when it is shown and usable; false otherwise.
    static bool TapButton(Game::Bot::AutoPlayContext& context, Engine::Button* button);
    void CountEnd(bool open, bool& counted);

    int _levelsEnded = 0;
    bool _completeCounted = false;
    bool _timeUpCounted = false;
    bool _quitPending = false;
    bool _adTried = false;
};

}  // namespace Game::UI::Hud
