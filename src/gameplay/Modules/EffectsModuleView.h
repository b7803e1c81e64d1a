// Minimal until its screen/module lands.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Modules {

// Scene side of the EffectsModule; sits on the game view's root object.
class EffectsModuleView : public Engine::Component {
public:
    void Bind(Engine::FieldBinder&) {}
};

}  // namespace Game::Modules
