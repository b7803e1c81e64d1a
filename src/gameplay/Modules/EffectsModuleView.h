#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::UI::Pool {
class ComponentPoolFactory;
}

namespace Game::Modules {

// Scene side of the EffectsModule; sits on the game view's root object.
//
// Authored: {"type": "EffectsModuleView", "starsPool": "Effects"} (a pool whose template carries an
// EffectView).
class EffectsModuleView : public Engine::Component {
public:
    UI::Pool::ComponentPoolFactory* StarsPool = nullptr;

    void Bind(Engine::FieldBinder& b);
};

}  // namespace Game::Modules
