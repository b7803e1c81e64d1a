/*
 * Plays short effects by name behind one on/off switch. The stored value is read on first use and
 * then held in a function-local static, so playing a sound needs no preference lookup. SetEnabled
 * changes cache and store together; Reload overwrites the cache from the store.
 */
#include "gameplay/Feedback/SoundEffects.h"

#include "engine/platform/Audio.h"
#include "engine/platform/Prefs.h"
#include "game/Domain/PrefsKeys.h"

namespace Game::Feedback {

namespace {
int& Cached() {
    static int on = -1;  // -1: not read yet
    return on;
}
}  // namespace

const char* SoundEffects::Path(Sound sound) {
    switch (sound) {
        case Sound::Pick:
            return "Audio/Pick";
        case Sound::Drop:
            return "Audio/Drop";
        case Sound::Return:
            return "Audio/Return";
        case Sound::Merge:
            return "Audio/Merge";
        case Sound::Star:
            return "Audio/Star";
        case Sound::Click:
            return "Audio/Click";
        case Sound::TimeUp:
            return "Audio/TimeUp";
        case Sound::LevelComplete:
            return "Audio/LevelComplete";
        case Sound::Tick:
            return "Audio/Tick";
    }
    // Reached only by a value outside the enum, since each Sound has its case above. Leaving out a
    // default label lets compilers warn when a new sound lacks one.
    return "";
}

void SoundEffects::Reload() {
    const int stored = Engine::Prefs::GetInt(Domain::PrefsKeys::kSound, 1);
    Cached() = stored == 0 ? 0 : 1;  // anything but an explicit 0 keeps the sounds on
}

bool SoundEffects::IsEnabled() {
    if (Cached() < 0) Reload();
    return Cached() == 1;
}

void SoundEffects::SetEnabled(bool on) {
    Cached() = on ? 1 : 0;
    Engine::Prefs::SetInt(Domain::PrefsKeys::kSound, Cached());
    Engine::Prefs::Save();
}

void SoundEffects::Play(Sound sound) {
    if (IsEnabled()) Engine::Audio::PlaySound(Path(sound));
}

}  // namespace Game::Feedback
