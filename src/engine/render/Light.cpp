/*
 * Binds a light's colours and strengths from authored data, all as optional fields, and registers
 * the type as a component.
 */
#include "engine/render/Light.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void Light::Bind(FieldBinder& b) {
    b.Optional("color", color);
    b.Optional("intensity", intensity);
    b.Optional("ambientSky", ambientSky);
    b.Optional("ambientGround", ambientGround);
    b.Optional("ambientIntensity", ambientIntensity);
}

SHELFMATCH_COMPONENT(Engine::Light);

}  // namespace Engine
