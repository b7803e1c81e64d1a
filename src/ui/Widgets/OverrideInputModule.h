#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Engine {
class SceneObject;
}

namespace Game::UI {

// Simulated input at screen points (pixels, origin bottom-left), for scripted play and tools: a full
// click, one drag step delivered to a given object, and the end of that drag.
//
// Authored: {"type": "OverrideInputModule"} on any object of the scene.
class OverrideInputModule : public Engine::Component {
public:
    void ClickAt(float x, float y);
    // A drag step at (x, y) for `gameObject`; (x + x1, y + y1) is the step's movement and press point.
    void DragAtTo(float x, float y, float x1, float y1, Engine::SceneObject* gameObject);
    // The release that ends such a drag.
    void EndDrag(float x, float y, float x1, float y1, Engine::SceneObject* gameObject);

    void Bind(Engine::FieldBinder&) {}
};

}  // namespace Game::UI
