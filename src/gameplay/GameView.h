#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Engine {
class Camera;
class SceneObject;
class Canvas;
class AspectRatioFitter;
}  // namespace Engine
namespace Game::Level {
class EnvironmentView;
}

namespace Game::UI {

class TouchManager;

// The root object's window on the scene: camera, canvas, environment, touch surface and every screen
// view. It is installed in the root context with the other components of the root object.
class GameView : public Engine::Component {
public:
    static constexpr float _ratioPortrait = 0.4615f;
    static constexpr float _ratioLanscape = 1.77777f;

    // The objects holding the screens' views; the screen manager finds each view on its object.
    std::vector<Engine::SceneObject*> Huds;
    UI::TouchManager* TouchManager = nullptr;
    Engine::Camera* Camera = nullptr;
    Engine::Canvas* Canvas = nullptr;
    Level::EnvironmentView* Environment = nullptr;
    std::vector<Engine::AspectRatioFitter*> AspectRatioFitters;

    const std::vector<Engine::SceneObject*>& AllHuds() const { return Huds; }
    // Development builds on an iPad follow the device's orientation; everything else is portrait.
    void SetAspectRatioFitters();

    void Awake() override { SetAspectRatioFitters(); }
    void Bind(Engine::FieldBinder& b);
};

}  // namespace Game::UI
