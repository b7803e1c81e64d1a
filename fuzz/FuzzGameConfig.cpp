// The game's configuration assets (GameConfig, the level table, tools, shop products, goods) bound from
// a fuzzed file among the game's own assets. Oracles: a file that loads holds only values the game can
// use as they stand (every level's goods count in range, level times and dates finite), and Init runs;
// one that does not load gives an AuthoredDataError naming the file.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Resources.h"
#include "engine/scene/AuthoredDataError.h"
#include "game/Config/GameConfig.h"
#include "game/Config/ShopProductConfig.h"

using namespace Game::Config;
namespace fs = std::filesystem;

namespace {
// The game's assets seen through links, plus the fuzzed file as "Fuzz.json".
const fs::path& Overlay() {
    // Built once, at the first call. The process id in the name keeps fuzzers running side by side
    // apart, and /dev/shm, where present, keeps the constant rewriting in memory.
    static const fs::path root = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path r = base / ("shelfmatch-fuzz-config-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id left. remove_all deletes links without
        // following them, so the real assets stay.
        fs::remove_all(r);
        fs::create_directories(r);
        for (auto& e : fs::directory_iterator(SHELFMATCH_ASSETS_DIR))
            fs::create_symlink(e.path(), r / e.path().filename());
        // Done here so that asset loads look in the overlay from the first input on.
        Engine::Application::SetAssetsPath(r.string());
        return r;
    }();
    return root;
}

// Starts at index 1, so entry 0 is not checked, and a table with no more than one entry passes.
// The level time is the time per good times count + 2: 10 goods at 1.5 s give 18 s.
void CheckLevels(const LevelsConfig& levels, float perGoodNormal, float perGoodShort) {
    for (size_t level = 1; level < levels.Infos.size(); ++level) {
        const int count = levels.GetNominalGoodsCount(int(level));
        FUZZ_CHECK("config", count >= 1 && count <= LevelsConfig::kMaxGoods,
                   "level " + std::to_string(level) + " holds " + std::to_string(count) + " goods");
        for (float perGood : {perGoodNormal, perGoodShort}) {
            const float duration = perGood * float(count + 2);
            FUZZ_CHECK("config", std::isfinite(duration) && duration < 2.0e7f, "level time out of range");
        }
    }
}
}  // namespace

// Writes the input to the overlay, loads it as the type it names, checks the values, then releases
// the asset. Both a clean load and an AuthoredDataError naming the file are accepted results.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    const fs::path file = Overlay() / "Fuzz.json";
    {
        // The inner scope closes the stream, so the bytes are in the file before the load.
        // Truncating keeps the tail of a longer earlier input out.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    // With exceptions off, broken JSON gives a discarded value that is no object. It then counts
    // as GameConfig, so malformed text still reaches the real loader.
    const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    const std::string type = doc.is_object() && doc.contains("type") && doc["type"].is_string()
                                 ? doc["type"].get<std::string>()
                                 : "GameConfig";
    try {
        if (type == "LevelsConfig") {
            // There is no GameConfig here to supply times per good, so 1 stands in for both, and
            // the time check sees just count + 2.
            if (auto levels = Engine::Resources::Load<LevelsConfig>("Fuzz")) CheckLevels(*levels, 1, 1);
        } else if (type == "ToolConfig") {
            if (auto tool = Engine::Resources::Load<ToolConfig>("Fuzz"))
                FUZZ_CHECK("config", tool->RewardAmount >= 1 && tool->Price >= 0, "tool values out of range");
        } else if (type == "ShopProductWithScenarioConfig") {
            if (auto product = Engine::Resources::Load<ShopProductWithScenarioConfig>("Fuzz"))
                for (int minutes : product->Scenario)
                    FUZZ_CHECK("config", minutes >= 0 && minutes <= 60 * 24 * 366, "cooldown out of range");
        } else if (type == "GoodConfig") {
            // Has no value checks of its own; this branch tests only that loading succeeds or
            // fails with the right error.
            Engine::Resources::Load<GoodConfig>("Fuzz");
        } else if (auto config = Engine::Resources::Load<GameConfig>("Fuzz")) {
            // Runs inside the try, so an exception from Init is judged by the same handlers as one
            // from the load.
            config->Init();
            FUZZ_CHECK("config", config->LevelsConfig != nullptr, "no level table");
            CheckLevels(*config->LevelsConfig, config->DurationNormal, config->DurationShort);
            const auto now = Engine::DateTime::Now();
            // Comparing ticks also catches a sum that wraps round to an earlier date. A rate of 0
            // is allowed here, while the shop cycle below must move the date forward.
            FUZZ_CHECK("config", now.AddSeconds(config->InterstitialRateInSeconds).ticks >= now.ticks,
                       "interstitial date goes back");
            FUZZ_CHECK("config",
                       now.AddSeconds(double(config->AllScenariosDurationHrs) * 3600.0).ticks > now.ticks,
                       "shop cycle date goes back");
            FUZZ_CHECK("config", config->DefaultLevel >= 0 && !config->GoodsMap.empty(), "start values");
        }
    } catch (const Engine::AuthoredDataError& e) {
        FUZZ_CHECK("config", std::string(e.what()).find(file.string()) != std::string::npos,
                   std::string("error does not name the file: ") + e.what());
    } catch (const std::exception& e) {
        // Other standard exceptions count as a broken rule, even when the input was malformed.
        Fuzz::Broken("config", std::string("not an authored-data error: ") + e.what());
    }
    // Each input uses the same asset name, so it is let go here for the next file to be loaded
    // afresh.
    Engine::Resources::ReleaseAsset("Fuzz");
    return 0;
}
