// Minimal until its screen/module lands.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Config {
class GameConfig;
}
namespace Game::Managers {
class ResourcesManager;
class GameManager;
}  // namespace Game::Managers

namespace Game::Level {

class ShelfView;

// The root of a level: the wall of shelves and the level's clock length.
class LevelView : public Engine::Component {
public:
    static constexpr float _shelfPositionZ = 3.0f;
    static constexpr int _durationDefault = 300;
    static constexpr int _emptyPlaces = 3;

    int Duration = _durationDefault;  // whole seconds
    const std::vector<ShelfView*>& Shelfs() const { return _shelfs; }

    // Fills the shelves of `level` and sets Duration.
    void GenerateGoods(const Config::GameConfig& config, int level,
                       Managers::ResourcesManager& resourcesManager, Managers::GameManager& gameManager);

    void Awake() override;
    void Bind(Engine::FieldBinder&) {}

private:
    std::vector<ShelfView*> _shelfs;
};

}  // namespace Game::Level
