#pragma once

namespace Game::Feedback {

// The game's short sounds. Every effect goes through here, so the player's sound-effects switch (stored
// under "sound", on when absent) silences all of them while the music plays on; the music switch still
// mutes everything through the master volume.
class SoundEffects {
public:
    enum class Sound { Pick, Drop, Return, Merge, Star, Click, TimeUp, LevelComplete, Tick };

    // The asset path of a sound ("Audio/Pick").
    static const char* Path(Sound sound);
    static void Play(Sound sound);

    static bool IsEnabled();
    // Stores the switch at once.
    static void SetEnabled(bool on);
    // Reads the stored switch again (a new level, or after the store was erased).
    static void Reload();
};

}  // namespace Game::Feedback
