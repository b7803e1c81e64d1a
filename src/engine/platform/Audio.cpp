/*
 * Plays music and sound effects through SDL_mixer from one shared AudioState. PlayMusic and
 * PlaySound open the device on demand through EnsureOpen, resolve the path with FindAudioFile and
 * load the file; music is freed when it is stopped, while sound chunks stay cached until Close.
 * SetMasterVolume stores the volume and ApplyVolume hands it to the mixer, at once or when the
 * device opens. Close has to run before SDL shuts down, so a registered runtime system calls it
 * from its destructor.
 */
#include "engine/platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Time.h"

namespace Engine {
namespace {

struct AudioState {
    bool open = false;
    bool failed = false;     // tried and failed: stay silent without retrying on every call
    bool dummyHint = false;  // we chose the dummy driver for a headless run
    float master = 1.0f;
    Mix_Music* music = nullptr;
    std::string musicPath;
    // Owns the decoded clips, keyed by the path as requested. The transparent comparator lets
    // PlaySound look up a string_view without building a string.
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
    std::array<Audio::PlayedSound, Audio::kPlayedCapacity> played{};
    // Index of the oldest kept entry; it stays 0 until the ring is full and then moves on by one
    // per new entry.
    size_t playedStart = 0;
    size_t playedCount = 0;
};

AudioState& S() {
    static AudioState s;
    return s;
}

int MixerVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Does nothing while the device is closed; EnsureOpen calls it again after opening, so a volume
// set earlier still takes effect. Channel -1 means all channels.
void ApplyVolume() {
    auto& s = S();
    if (!s.open) return;
    Mix_VolumeMusic(MixerVolume(s.master));
    Mix_Volume(-1, MixerVolume(s.master));
}

// A folder with a matching name does not count, so FindAudioFile goes on to the next extension.
bool IsFile(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Closes the device before the backend shuts SDL down.
class AudioShutdownSystem final : public RuntimeSystem {
public:
    ~AudioShutdownSystem() override { Audio::Close(); }
};

// The initializer runs during static initialization and exists only for its side effect, the
// registration; the value itself carries nothing.
const bool registered = [] {
    Runtime::RegisterSystem("AudioShutdown",
                            [](Runtime&) { return std::make_unique<AudioShutdownSystem>(); });
    return true;
}();

}  // namespace

// A failure is remembered, so later calls return false at once without another warning until Close
// clears the flag. Each failing path undoes the steps that had succeeded before it.
bool Audio::EnsureOpen() {
    auto& s = S();
    if (s.open) return true;
    if (s.failed) return false;
    // A driver named in the environment wins over the dummy one. The hint must be in place before
    // SDL_InitSubSystem, which picks the driver.
    if (Application::isHeadless() && !std::getenv("SDL_AUDIODRIVER"))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        EngineLog::Write(LogLevel::Warning,
                         std::string("Audio unavailable, running silent: ") + SDL_GetError());
        s.failed = true;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        EngineLog::Write(LogLevel::Warning,
                         std::string("Audio unavailable, running silent: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.failed = true;
        return false;
    }
    // Must be set before ApplyVolume, which returns early while the device is closed.
    s.open = true;
    ApplyVolume();
    return true;
}

bool Audio::isOpen() {
    return S().open;
}

// Playback is halted and the clips are freed before Mix_CloseAudio, since they belong to the open
// mixer. The fields below are reset even when nothing was open, so a remembered failure is
// forgotten and the next use tries again. The master volume and the record of played sounds
// survive.
void Audio::Close() {
    auto& s = S();
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (s.music) Mix_FreeMusic(s.music);
        for (auto& [path, chunk] : s.chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.music = nullptr;
    s.chunks.clear();
    s.musicPath.clear();
    s.open = false;
    s.failed = false;
    // A later windowed run in this process must get a real device again.
    if (s.dummyHint) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    s.dummyHint = false;
}

float Audio::masterVolume() {
    return S().master;
}

void Audio::SetMasterVolume(float volume) {
    // clamp lets NaN through and rounding it has no defined result, so NaN becomes silence here.
    S().master = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

float Audio::effectiveMusicVolume() {
    // Passing -1 asks the mixer for its current volume without changing it.
    return S().open ? float(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME : 0.0f;
}

// A path containing a dot is first tried as it stands, then the extensions are appended anyway:
// "Audio/click.v2" can still resolve to "Audio/click.v2.ogg".
std::string Audio::FindAudioFile(const std::string& path) {
    const std::string base = Application::assetsPath() + "/" + path;
    if (path.find('.') != std::string::npos && IsFile(base)) return base;
    for (const char* ext : {".ogg", ".wav"})
        if (IsFile(base + ext)) return base + ext;
    return {};
}

bool Audio::PlayMusic(const std::string& path, bool loop) {
    auto& s = S();
    // Comes first because it frees the previous music and also clears musicPath, which the next
    // line sets. From there on currentMusic names the request even if it fails below.
    StopMusic();
    s.musicPath = path;
    const std::string file = FindAudioFile(path);
    if (file.empty()) {
        EngineLog::Write(LogLevel::Warning, "Music not found: " + path);
        return false;
    }
    if (!EnsureOpen()) return false;
    s.music = Mix_LoadMUS(file.c_str());
    if (!s.music) {
        EngineLog::Write(LogLevel::Warning, "Music cannot be decoded: " + file + ": " + Mix_GetError());
        return false;
    }
    ApplyVolume();
    // -1 repeats without end and 1 plays once. If starting fails, the loaded music stays in the
    // state until the next StopMusic or Close frees it.
    if (Mix_PlayMusic(s.music, loop ? -1 : 1) != 0) {
        EngineLog::Write(LogLevel::Warning, "Music cannot be played: " + file + ": " + Mix_GetError());
        return false;
    }
    return true;
}

// The path is cleared even while the device is closed, so currentMusic is empty after a stop in a
// silent run too.
void Audio::StopMusic() {
    auto& s = S();
    if (s.open) {
        Mix_HaltMusic();
        if (s.music) Mix_FreeMusic(s.music);
    }
    s.music = nullptr;
    s.musicPath.clear();
}

bool Audio::isMusicPlaying() {
    return S().open && S().music && Mix_PlayingMusic() != 0;
}

const std::string& Audio::currentMusic() {
    return S().musicPath;
}

// Writes at the slot after the newest entry; once full, that slot is the oldest entry. With 256
// kept and playedStart 0, the new entry goes to slot 0 and playedStart becomes 1, so Played(0)
// reads slot 1 and Played(255) reads slot 0.
static void Record(std::string_view path) {
    auto& s = S();
    const size_t at = (s.playedStart + s.playedCount) % Audio::kPlayedCapacity;
    if (s.playedCount < Audio::kPlayedCapacity)
        ++s.playedCount;
    else
        s.playedStart = (s.playedStart + 1) % Audio::kPlayedCapacity;
    Audio::PlayedSound& entry = s.played[at];
    // Names are cut to 47 bytes to leave room for the terminator.
    const size_t n = std::min(path.size(), sizeof entry.name - 1);
    std::memcpy(entry.name, path.data(), n);
    entry.name[n] = '\0';
    entry.time = Time::time();
}

size_t Audio::PlayedCount() {
    return S().playedCount;
}

// An index past the end gives the newest entry. With nothing kept it still returns a slot, whose
// content means nothing, so check PlayedCount first.
const Audio::PlayedSound& Audio::Played(size_t i) {
    auto& s = S();
    return s.played[(s.playedStart + std::min(i, s.playedCount ? s.playedCount - 1 : 0)) % kPlayedCapacity];
}

void Audio::ClearPlayed() {
    S().playedStart = S().playedCount = 0;
}

bool Audio::PlaySound(std::string_view path, float volume) {
    auto& s = S();
    // Recorded before anything can fail, so requests dropped while silent or for missing files are
    // listed too.
    Record(path);
    if (!EnsureOpen()) return false;
    Mix_Chunk* chunk = nullptr;
    if (auto it = s.chunks.find(path); it != s.chunks.end()) {
        chunk = it->second;
    } else {
        const std::string file = FindAudioFile(std::string(path));
        if (file.empty()) {
            EngineLog::Write(LogLevel::Warning, "Sound not found: " + std::string(path));
            return false;
        }
        chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            EngineLog::Write(LogLevel::Warning, "Sound cannot be decoded: " + file + ": " + Mix_GetError());
            return false;
        }
        // Only clips that loaded are cached; a missing or undecodable one is looked up, and warned
        // about, on each request.
        s.chunks.emplace(std::string(path), chunk);
    }
    Mix_VolumeChunk(chunk, MixerVolume(volume));
    // The channel volume carries the master volume (set for all channels by ApplyVolume).
    return Mix_PlayChannel(-1, chunk, 0) >= 0;
}

}  // namespace Engine
