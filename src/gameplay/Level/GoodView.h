// Minimal until its screen/module lands.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Level {

// A good on the shelves; its ID is its kind (two goods match when their IDs are equal).
class GoodView : public Engine::Component {
public:
    int ID = 0;

    void Bind(Engine::FieldBinder&) {}
};

}  // namespace Game::Level
