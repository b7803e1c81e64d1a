#pragma once
#include "engine/Fwd.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

// The scene's directional light, shining along its transform's forward (+z), together with the
// hemispheric ambient light (sky colour from above, ground colour from below). The first enabled light
// of the scene is used; without one the renderer uses the same warm defaults as a new Light.
class Light : public Component {
public:
    Color color{1.0f, 0.95f, 0.87f, 1.0f};
    float intensity = 1.0f;
    Color ambientSky{1.0f, 0.97f, 0.93f, 1.0f};
    Color ambientGround{0.88f, 0.78f, 0.72f, 1.0f};
    float ambientIntensity = 0.5f;

    void Bind(FieldBinder& b);
};

}  // namespace Engine
