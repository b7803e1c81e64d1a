// Minimal until its screen/module lands.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Modules {

// Scene side of the UISpritesModule; sits on the game view's root object.
class UISpritesModuleView : public Engine::Component {
public:
    void Bind(Engine::FieldBinder&) {}
};

}  // namespace Game::Modules
