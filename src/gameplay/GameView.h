#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"
#include "gameplay/Fwd.h"
#include "gameplay/Level/Fwd.h"

namespace Game::Gameplay {

// The root object's window on the scene: camera, canvas, environment, touch surface and every screen
// view. It is installed in the root context with the other components of the root object.
class GameView : public Engine::Component {
public:
    static constexpr float _ratioPortrait = 0.4615f;
    static constexpr float _ratioLanscape = 1.77777f;
    // Room the wall leaves the gameplay bar above it and the tool slot below it, in canvas reference units.
    static constexpr float kWallTopReserve = 500.0f;
    static constexpr float kWallBottomReserve = 300.0f;
    static constexpr float kWallSideMargin = 24.0f;

    // The objects holding the screens' views; the screen manager finds each view on its object.
    std::vector<Engine::SceneObject*> Huds;
    Gameplay::TouchManager* TouchManager = nullptr;
    Engine::Camera* Camera = nullptr;
    Engine::Canvas* Canvas = nullptr;
    Level::EnvironmentView* Environment = nullptr;
    std::vector<Engine::AspectRatioFitter*> AspectRatioFitters;

    const std::vector<Engine::SceneObject*>& AllHuds() const { return Huds; }
    // Development builds on an iPad follow the device's orientation; everything else is portrait.
    void SetAspectRatioFitters();

    // Moves the camera so that `wall`'s cabinet fills the screen between the bar and the tool slot (a wide
    // wall by its width, a tall one by its height), and keeps it so when the screen changes size.
    // Nothing to frame with no wall.
    void FrameWall(const Level::LevelView* wall);
    // The screen rectangle the wall is fitted into (pixels, origin bottom-left): x, y, width, height.
    glm::vec4 WallArea() const;

    void Awake() override;
    void Update() override;
    void Bind(Engine::FieldBinder& b);

private:
    // A wide screen scales the interface by its height, so the bar and the buttons keep to their share.
    void FitCanvas();
    void Frame();

    const Level::LevelView* _wall = nullptr;
    glm::vec3 _cameraHome{0.0f};
    int _framedWidth = 0, _framedHeight = 0;
};

}  // namespace Game::Gameplay
