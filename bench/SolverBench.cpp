// The solver on the largest level of the shipped level table: 40 deals of it (as generation deals them,
// before any deal is judged). Reports the median and the worst solve time per deal, how many deals are
// winnable or undecided, the plans' mean length against the mean lower bound, and how many plans were
// proven fewest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bot/BoardSolver.h"
#include "core/GameStartBehaviour.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/Config/GameConfig.h"
#include "game/Domain/GameModel.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ResourcesManager.h"
#include "gameplay/Level/BoardLayout.h"
#include "gameplay/Level/LevelView.h"

namespace {

constexpr int kDeals = 40;

// Deals of the table's last level, read as boards.
std::vector<Game::Level::BoardLayout> DealsOfTheLargestLevel(int& level, std::string& error) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("shelfmatch-solverbench-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(dir);
    Engine::EngineLog::SetStderrEnabled(false);
    Engine::Application::SetPersistentDataPath(dir);
    Engine::Prefs::Open(dir);
    std::vector<Game::Level::BoardLayout> deals;
    {
        auto config = Game::Config::GameConfig::Load();
        Engine::Runtime runtime(std::make_unique<Engine::HeadlessBackend>());
        Engine::SceneManager::LoadScene("Gameplay");
        Engine::SceneManager::ApplyPendingLoad();
        runtime.Step(1.0f / 60);
        auto* entry =
            Engine::SceneManager::ActiveScene()->FindObjectOfType<Game::Core::GameStartBehaviour>(true);
        auto& resources = *entry->Context()->Get<Game::Managers::ResourcesManager>();
        level = int(config->LevelsConfig->Infos.size()) - 1;
        auto wall = config->LevelsConfig->Infos[size_t(level)].Prefab;
        if (!wall) {
            error = "the last level has no wall template";
        } else {
            Game::Managers::GameManager manager(*config);
            for (int i = 0; i < level - 1; ++i)
                manager.Model->GoodsPurchased.push_back(8 + i);  // earned kinds
            Game::Level::DealJudge* judge = Game::Level::LevelView::CurrentDealJudge();
            Game::Level::LevelView::SetDealJudge(nullptr);  // every deal as it falls
            for (int seed = 1; seed <= kDeals; ++seed) {
                Engine::Random::InitState(unsigned(seed));
                Engine::SceneObject* object = Engine::Instantiate(*wall);
                auto* view = object->GetComponent<Game::Level::LevelView>();
                view->GenerateGoods(*config, level, resources, manager);
                Game::Level::BoardLayout board = Game::Level::BoardLayout::Read(*view);
                for (auto& shelf : board.shelves) shelf.advancePending = true;
                deals.push_back(board);
                Engine::SceneManager::ActiveScene()->DestroyImmediate(*object);
            }
            Game::Level::LevelView::SetDealJudge(judge);
        }
        Engine::SceneManager::UnloadAll();
    }
    Engine::Resources::UnloadAll();
    Engine::Prefs::Close();
    std::filesystem::remove_all(dir);
    return deals;
}

// Each deal solved as the deal judge does at every level load (is there a plan at all?) or, with
// `fewest`, as the bot does at a level's start (the plan's detours taken out, small gaps closed).
void SolveLargestLevel(benchmark::State& state, bool fewest) {
    int level = 0;
    std::string error;
    static const auto deals = DealsOfTheLargestLevel(level, error);
    if (deals.empty()) {
        state.SkipWithError(error.empty() ? "no deals" : error.c_str());
        return;
    }
    Game::Bot::BoardSolver::Options options;
    options.fewest = fewest;
    options.shorten = fewest;  // the judge asks only whether there is a plan
    std::vector<double> times;
    int proven = 0, winnable = 0, undecided = 0;
    long moves = 0, bound = 0;
    for (auto _ : state) {
        times.clear();
        proven = winnable = undecided = 0;
        moves = bound = 0;
        for (const auto& board : deals) {
            const auto started = std::chrono::steady_clock::now();
            const auto result = Game::Bot::BoardSolver::Solve(board, options);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                    .count());
            proven += result.fewestProven;
            winnable += result.outcome == Game::Bot::BoardSolver::Outcome::Winnable;
            undecided += result.outcome == Game::Bot::BoardSolver::Outcome::Undecided;
            moves += long(result.plan.size());
            bound += result.lowerBound;
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["goods"] = deals.front().GoodsCount();
    state.counters["shelves"] = double(deals.front().shelves.size());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
    state.counters["winnable"] = winnable;
    state.counters["undecided"] = undecided;
    state.counters["fewest_proven"] = proven;
    state.counters["mean_moves"] = double(moves) / double(deals.size());
    state.counters["mean_bound"] = double(bound) / double(deals.size());
}
void BM_JudgeLargestLevel(benchmark::State& state) {
    SolveLargestLevel(state, false);
}
void BM_PlanLargestLevel(benchmark::State& state) {
    SolveLargestLevel(state, true);
}
BENCHMARK(BM_JudgeLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
