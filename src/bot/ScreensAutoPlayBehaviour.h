#pragma once
#include "bot/AutoPlayBehaviour.h"
#include "engine/Fwd.h"

namespace Game::Bot {

// The bot's way through the screens once the board has nothing to do, as a player goes: it unlocks a
// premium reward with the offered ad, presses next on the level-complete screen once the button shows,
// restarts on the time-up screen and closes a purchase, shop or settings screen it finds open. With the
// "levels" setting it quits (status 0) on the end screen of the last of that many levels, whose
// progress is saved by then.
class ScreensAutoPlayBehaviour : public Game::Bot::AutoPlayBehaviour {
public:
    static constexpr int kOrder = 150;  // after moves on the board, which report how a level ended

    std::string_view Name() const override { return "Screens"; }
    bool Decide(Game::Bot::AutoPlayContext& context) override;

    int LevelsEnded() const { return _levelsEnded; }

private:
    // Taps the button's centre when it is shown and usable; false otherwise.
    static bool TapButton(Game::Bot::AutoPlayContext& context, Engine::Button* button);

    int _levelsEnded = 0;
    bool _adTried = false;
};

// Keeps the finger still while the splash screen covers the board.
class SplashAutoPlayBehaviour : public Game::Bot::AutoPlayBehaviour {
public:
    static constexpr int kOrder = 50;  // before moves on the board

    std::string_view Name() const override { return "Splash"; }
    bool Decide(Game::Bot::AutoPlayContext& context) override;
};

}  // namespace Game::Bot
