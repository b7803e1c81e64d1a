#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Music and sound effects over SDL_mixer, with one master volume. The device is opened on first use;
// when there is none (or it fails to open) the game runs silent: calls succeed as no-ops and one warning
// is logged. The headless backend uses SDL's dummy driver unless SDL_AUDIODRIVER says otherwise, so the
// same paths run in tests without sound.
//
// Paths are relative to assets/; without an extension ".ogg" then ".wav" is tried ("Audio/Theme").
class Audio {
public:
    // Opens the device if needed; false when running silent.
    static bool EnsureOpen();
    static bool isOpen();
    // Stops everything, frees loaded clips and closes the device; the next use opens it again.
    static void Close();

    // 0..1 (clamped), applied to the music and to every sound. Kept while silent and applied on open.
    static float masterVolume();
    static void SetMasterVolume(float volume);
    // The music volume the mixer is actually using (0..1); 0 while silent.
    static float effectiveMusicVolume();

    // Starts `path` as the music (replacing any), looping forever unless `loop` is false. Returns false,
    // with a warning naming the path, when the file is missing or cannot be decoded, or when silent.
    static bool PlayMusic(const std::string& path, bool loop = true);
    static void StopMusic();
    static bool isMusicPlaying();
    // The path last given to PlayMusic, empty after StopMusic.
    static const std::string& currentMusic();

    // Plays a one-shot sound at `volume` (0..1) times the master volume; clips are cached by path, so a
    // repeated sound allocates nothing. Several sounds play at once on separate channels.
    static bool PlaySound(std::string_view path, float volume = 1.0f);

    // Every sound asked for (played, or dropped while silent), with the game time of the request, so
    // headless runs can check which sound answered which event. Kept in a fixed ring: only the latest
    // kPlayedCapacity are there, and recording allocates nothing.
    struct PlayedSound {
        char name[48];
        float time;
    };
    static constexpr size_t kPlayedCapacity = 256;
    static size_t PlayedCount();  // how many are kept, at most kPlayedCapacity
    // The i-th kept request, oldest first.
    static const PlayedSound& Played(size_t i);
    static void ClearPlayed();

    // Full file path for an audio asset path, or empty when no file exists.
    static std::string FindAudioFile(const std::string& path);
};

}  // namespace Engine
