#pragma once
#include <memory>
#include <vector>

#include "core/Inject.h"
#include "core/Module.h"
#include "core/OneListener.h"
#include "game/Config/Fwd.h"
#include "game/Managers/Fwd.h"
#include "gameplay/Fwd.h"
#include "gameplay/Level/Fwd.h"
#include "gameplay/Modules/Fwd.h"

namespace Game::Modules {

// The level's tools: builds one model per configured tool at level start and runs the hint when a slot is
// used; when none are left it asks for a purchase. The flow shows the screens for both.
class ToolsModule : public Game::Core::Module<> {
    SHELFMATCH_INJECTABLE(ToolsModule, Game::Core::Module<>)
    SHELFMATCH_INJECT(private, Gameplay::LevelManager, _levelManager)
    SHELFMATCH_INJECT(private, Game::Level::LevelView, _levelView)
    SHELFMATCH_INJECT(private, Game::Managers::GameManager, _gameManager)
    SHELFMATCH_INJECT(private, Game::Managers::ResourcesManager, _resourcesManager)
    SHELFMATCH_INJECT(private, Game::Config::GameConfig, _config)

public:
    ToolsModule();
    ~ToolsModule() override;

    Core::OneListener<Modules::ToolModel*> ON_PURCHASE_ASKED;  // a tool was used with none left
    Core::OneListener<> ON_DISPOSING;                          // the tools are about to go

    void Initialize() override;
    void Dispose() override;

    void OnTryTool(Modules::ToolModel* model);
    // Clears three front goods of the kind with the most front goods (the first met among equals);
    // false when no kind has three in the front rows.
    bool ProceedHintTool();

private:
    std::vector<std::unique_ptr<Modules::ToolModel>> _models;
};

}  // namespace Game::Modules
