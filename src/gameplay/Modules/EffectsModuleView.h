#pragma once
#include "core/Fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Modules {

// Scene side of the EffectsModule; sits on the game view's root object.
//
// Authored: {"type": "EffectsModuleView", "starsPool": "Effects", "burstPool": "PopBursts",
//            "celebrationPool": "Celebration"} (pools whose templates carry an EffectView; the last two
// are optional: without them pops and wins go off without particles).
class EffectsModuleView : public Engine::Component {
public:
    Core::ComponentPoolFactory* StarsPool = nullptr;        // hint sparkles
    Core::ComponentPoolFactory* BurstPool = nullptr;        // a matched row's pop
    Core::ComponentPoolFactory* CelebrationPool = nullptr;  // the won level

    void Bind(Engine::FieldBinder& b);
};

}  // namespace Game::Modules
