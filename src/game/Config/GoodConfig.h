#pragma once
#include <memory>
#include "engine/Fwd.h"

namespace Game::Config {

// One kind of good. Authored as its own asset so the default-goods list and the full list share the
// very same objects; `ID` is stored in the asset and renumbered by GameConfig::Init.
class GoodConfig {
public:
    int ID = 0;
    bool IsPremium = false;
    // The good's scene object template; its root carries the good's view.
    std::shared_ptr<Engine::Template> Prefab;

    void Bind(Engine::FieldBinder& b);
};

}  // namespace Game::Config
