// Minimal until its screen/module lands.
#pragma once
#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Level {

class GoodView;

// One layer of up to three goods on fixed holders behind a shelf's front row.
class GoodsLayerView : public Engine::Component {
public:
    // Holder index -> good, or nullptr for an empty place; a holder without an entry has no key.
    std::map<int, GoodView*> GoodsMap;

    void AddGood(GoodView* good);
    void GetProducts();
    const std::vector<Engine::SceneObject*>& Holders() const { return _holders; }

    void Bind(Engine::FieldBinder& b);

private:
    std::vector<Engine::SceneObject*> _holders;
    int _index = 0;
};

}  // namespace Game::Level
