#pragma once
#include <vector>

#include "gameplay/Level/BoardLayout.h"

#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"
#include "game/Config/Fwd.h"
#include "game/Managers/Fwd.h"
#include "gameplay/Level/Fwd.h"

namespace Game::Level {

// The root of a level: the wall of shelves and the length of the level's clock.
class LevelView : public Engine::Component {
public:
    static constexpr float _shelfPositionZ = 3.0f;  // depth of generated layers behind the front row
    static constexpr int _durationDefault = 300;    // seconds
    static constexpr int _emptyPlaces = 3;          // empty places dealt to every depth

    int Duration = _durationDefault;  // whole seconds
    // Every shelf below the level object, in hierarchy order.
    const std::vector<ShelfView*>& Shelves() const { return _shelves; }

    // Level 0 collects the hand-made layers; any other level gets fresh layers and goods placed at
    // random. Sets Duration. `gameManager` is read for the purchased kinds only.
    void GenerateGoods(const Config::GameConfig& config, int level,
                       Managers::ResourcesManager& resourcesManager, Managers::GameManager& gameManager);

    // Hands the generated layers and goods still in the level to the scene's level pool, for the next
    // level's generation. Called when the level ends, before the level object is destroyed.
    void ParkGenerated();

    // The kinds dealt to a level, in dealing order: the default goods, then each purchased kind not yet in.
    static std::vector<Config::GoodConfig*> BuildPool(const Config::GameConfig& config,
                                                      const std::vector<int>& goodsPurchased);
    static void BuildPool(const Config::GameConfig& config, const std::vector<int>& goodsPurchased,
                          std::vector<Config::GoodConfig*>& pool);

    // Whoever judges deals for every level generated from now on (nullptr: none; deals go out as they
    // fall). Installed once by the program, not owned here.
    static void SetDealJudge(DealJudge* judge);
    static DealJudge* CurrentDealJudge();
    static constexpr int kMaxDeals = 50;
    // Deals of the last generation that were thrown away (unwinnable or with no move).
    int Redeals() const { return _redeals; }

    void Awake() override;
    void Bind(Engine::FieldBinder&) {}

private:
    std::vector<ShelfView*> _shelves;
    int _redeals = 0;
    std::vector<GoodView*> _goodsScratch;
    std::vector<GoodsLayerView*> _layersScratch;
};

}  // namespace Game::Level
