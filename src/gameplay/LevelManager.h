// Minimal until its screen/module lands.
#pragma once
#include <map>
#include <memory>

#include "core/IDisposable.h"
#include "core/Inject.h"
#include "core/OneListener.h"
#include "game/Config/ToolType.h"
#include "gameplay/LevelModel.h"

namespace Game::Core {
class Timer;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::Domain {
class ToolModel;
}
namespace Game::UI::Core {
class HudManager;
}

namespace Game::Managers {

// The per-level hub: the level's model and clock and the level's event lists.
class LevelManager : public Injection::Injectable, public IDisposable {
    SHELFMATCH_INJECTABLE(LevelManager, Injection::Injectable)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)
    SHELFMATCH_INJECT(private, Game::UI::Core::HudManager, _hudManager)
    SHELFMATCH_INJECT(private, Game::Config::GameConfig, _config)

public:
    LevelManager(int lvl, int duration, int stars, int cash) : Model(lvl, duration, stars, cash) {}

    OneListener<> ON_GOODS_MERGED;
    OneListener<> ON_GOODS_OVER;

    Domain::LevelModel Model;
    std::map<Config::ToolType, Domain::ToolModel*> ToolsMap;

    bool GameEnd() const { return _gameEnd; }
    void Initialize();
    void Dispose() override;
    void Pause() {}
    void Unpause() {}

private:
    void OnSecondTick() {}

    bool _gameEnd = false;
};

}  // namespace Game::Managers
