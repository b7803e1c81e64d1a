#include "support/PlayedLevel.h"

#include <cstdlib>
#include <filesystem>

#include "core/Context.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "game/Config/GameConfig.h"
#include "game/Config/LevelsConfig.h"
#include "game/Domain/GameModel.h"

namespace BenchSupport {

PlayedLevel::PlayedLevel(int level, std::optional<int> nominalGoods) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "shelfmatch-bench-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    Engine::EngineLog::SetStderrEnabled(std::getenv("BENCH_LOG") != nullptr);
    Engine::Application::SetPersistentDataPath(dir);
    Engine::Random::InitState(1);
    Engine::Prefs::Open(dir);
    Game::Domain::GameModel model;
    model.Level = nominalGoods ? 1 : level;
    Engine::Prefs::SetString(Game::Domain::GameModel::_gameModelKey, model.ToJson());
    if (nominalGoods) {
        // The configuration is a cached asset: the game loads this very object.
        auto config = Game::Config::GameConfig::Load();
        config->LevelsConfig->CalculateNominalGoodsCountByFormula = false;
        config->LevelsConfig->Infos[1].NominalGoodsCount = *nominalGoods;
    }
    runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::HeadlessBackend>());
    Engine::SceneManager::LoadScene("Gameplay");
    Engine::SceneManager::ApplyPendingLoad();
    for (int i = 0; i < 180; ++i) runtime->Step(kFrame);
}

PlayedLevel::~PlayedLevel() {
    Engine::SceneManager::UnloadAll();
    runtime.reset();
    Engine::Prefs::Close();
    Engine::Resources::UnloadAll();
    if (!dir.empty()) std::filesystem::remove_all(dir);
}

}  // namespace BenchSupport
