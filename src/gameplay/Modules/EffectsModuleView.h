#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::UI::Pool {
class ComponentPoolFactory;
}

namespace Game::Modules {

// Scene side of the EffectsModule; sits on the game view's root object.
//
// Authored: {"type": "EffectsModuleView", "starsPool": "Effects", "burstPool": "PopBursts",
//            "celebrationPool": "Celebration"} (pools whose templates carry an EffectView; the last two
// are optional: without them pops and wins go off without particles).
class EffectsModuleView : public Engine::Component {
public:
    UI::Pool::ComponentPoolFactory* StarsPool = nullptr;        // hint sparkles
    UI::Pool::ComponentPoolFactory* BurstPool = nullptr;        // a matched row's pop
    UI::Pool::ComponentPoolFactory* CelebrationPool = nullptr;  // the won level

    void Bind(Engine::FieldBinder& b);
};

}  // namespace Game::Modules
