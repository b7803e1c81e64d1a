#pragma once
#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Game::Publishing {

// The music switch: "music" 1 plays at full master volume with music_on shown, 0 mutes with music_off
// shown; checked every frame so a change applies at once. Pressing the shown indicator flips it.
// Starts the game's music loop if nothing plays yet.
class MusicManager : public Engine::Component {
public:
    Engine::SceneObject* music_on = nullptr;
    Engine::SceneObject* music_off = nullptr;

    void Bind(Engine::FieldBinder& b);
    void Awake() override;
    void Start() override;
    void Update() override;

    void setMusic(int num);

    static constexpr const char* kMusicPath = "Audio/MusicLoop";
};

}  // namespace Game::Publishing
