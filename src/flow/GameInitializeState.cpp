#include "flow/GameInitializeState.h"

#include <exception>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "core/Context.h"
#include "core/GameStartBehaviour.h"
#include "core/GameStateManager.h"
#include "core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/ObjectTreeLoader.h"
#include "engine/scene/Template.h"
#include "flow/GameLoadLevelState.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/ResourcesManager.h"
#include "services/Ads/AdsManager.h"
#include "services/Analytics/GameAnalyticManager.h"
#include "services/Tracking/iOSAuthorizationTrackingManager.h"

namespace Game::States {
namespace {
// Templates are parsed when the configuration loads but only built when a level needs them; a dry run
// of each one now keeps a broken level or good from surfacing in the middle of play.
void CheckTemplates(const Config::GameConfig& config, Managers::ResourcesManager& resources) {
    std::set<const Engine::Template*> seen;
    auto check = [&seen](const std::shared_ptr<Engine::Template>& t) {
        if (!t || !seen.insert(t.get()).second) return;
        auto problems = Engine::ObjectTreeLoader::CheckTree(t->root(), t->file());
        if (!problems.empty()) throw std::runtime_error(problems.front().ToString());
    };
    for (auto& info : config.LevelsConfig->Infos) check(info.Prefab);
    for (auto& good : config._goodConfigs) check(good->Prefab);
    auto layer = resources.LoadGoodsLayer();
    if (!layer)
        throw std::runtime_error(std::string("no goods layer template at \"") +
                                 Managers::ResourcesManager::kGoodsLayerPath + "\"");
    check(layer);
}
}  // namespace

void GameInitializeState::Initialize() {
    try {
        _config = Config::GameConfig::Load();
        CheckTemplates(*_config, *_resourcesManager);
    } catch (const std::exception& e) {
        // A broken configuration must never start a half-configured game: one error, then quit.
        Game::Core::Log::Error(std::string("cannot start: ") + e.what());
        Engine::Application::Quit(1);
        return;
    }
    _context->Install({_config.get()});
    _context->ApplyInstall();
    _iOSAuthorizationTrackingManager->Initialize();
    _gameAnalyticManager->Initialize(*_config);
    _adsManager->Initialize(*_config);
    _gameStateManager->SwitchToState(std::make_unique<GameLoadLevelState>());
}

}  // namespace Game::States
