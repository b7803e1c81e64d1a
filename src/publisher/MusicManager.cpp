/*
 * Drives the music switch from one stored number. The buttons only write the preference; Update
 * reads it back and brings the volume and the two indicators into line, so a change made elsewhere
 * takes effect as well.
 */
#include "publisher/MusicManager.h"

#include "engine/platform/Audio.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Game::Publishing {

SHELFMATCH_COMPONENT(MusicManager);

namespace {
constexpr const char* kMusicKey = "music";

void Show(Engine::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void MusicManager::Bind(Engine::FieldBinder& b) {
    b.ObjectRef("music_on", music_on, true);
    b.ObjectRef("music_off", music_off, true);
}

void MusicManager::Awake() {
    if (!Engine::Prefs::HasKey(kMusicKey)) Engine::Prefs::SetInt(kMusicKey, 1);
    // music_on is visible while music plays, so pressing it switches the music off, and music_off
    // does the reverse.
    if (auto* b = music_on ? music_on->GetComponent<Engine::Button>() : nullptr)
        b->onClick.AddListener([this] { setMusic(0); });
    if (auto* b = music_off ? music_off->GetComponent<Engine::Button>() : nullptr)
        b->onClick.AddListener([this] { setMusic(1); });
}

void MusicManager::Start() {
    // The loop starts even when muted; silence comes from the master volume alone.
    if (!Engine::Audio::isMusicPlaying()) Engine::Audio::PlayMusic(kMusicPath);
    Update();
}

void MusicManager::Update() {
    const int music = Engine::Prefs::GetInt(kMusicKey);
    // A value other than 0 or 1 leaves the volume and indicators untouched.
    if (music != 0 && music != 1) return;
    const float volume = float(music);
    if (Engine::Audio::masterVolume() != volume) Engine::Audio::SetMasterVolume(volume);
    Show(music_on, music == 1);
    Show(music_off, music == 0);
}

void MusicManager::setMusic(int num) {
    Engine::Prefs::SetInt(kMusicKey, num);
}

}  // namespace Game::Publishing
