// Minimal until its screen/module lands.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Level {

// The walls of the room behind the shelves (their colours change with the level).
class EnvironmentView : public Engine::Component {
public:
    void Bind(Engine::FieldBinder&) {}
};

}  // namespace Game::Level
