/*
 * Tests the game configuration in two ways: on objects built in memory, and on the real asset
 * files with one field altered. The first part covers the numbering of goods and the nominal count
 * per level. The second builds a temporary folder of links to the assets, swaps in one edited JSON
 * file, points the application there and expects the load to fail with an error naming that file
 * and field. The overlay changes global state, the assets path and the loaded resources, and puts
 * the path back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/scene/AuthoredDataError.h"
#include "game/Config/GameConfig.h"
#include "game/Config/ShopProductConfig.h"

using Game::Config::GameConfig;
using Game::Config::GoodConfig;
using Game::Config::LevelsConfig;

namespace {
// Each call makes a separate object, so goods that share a stored ID can still be told apart by
// pointer.
std::shared_ptr<GoodConfig> Good(int storedId) {
    auto g = std::make_shared<GoodConfig>();
    g->ID = storedId;
    return g;
}
// Keeps the map's own iteration order, so the comparisons below check order as well as content.
std::vector<int> Keys(const Game::Config::GoodConfigMap& map) {
    std::vector<int> keys;
    for (auto& [id, good] : map) keys.push_back(id);
    return keys;
}
}  // namespace

TEST(GameConfigInit, NumbersGoodsByFirstListingAndKeysDefaultsByStoredId) {
    auto a = Good(9), b = Good(9), c = Good(9), d = Good(2);
    GameConfig config;
    // IDs come from list positions: a takes 0 and b takes 1, the repeated a keeps its 0 but still
    // uses up position 2, and c gets 3.
    config._goodConfigs = {a, b, a, c};
    config._defaultGoods = {d, b};  // keyed before renumbering: d by 2, b by its stored 9
    config.Init();
    EXPECT_EQ(a->ID, 0);
    EXPECT_EQ(b->ID, 1);
    EXPECT_EQ(c->ID, 3);
    EXPECT_EQ(Keys(config.GoodsMap), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(config.GoodsMap.Find(0), a.get());
    EXPECT_EQ(Keys(config.DefaultGoodsMap), (std::vector<int>{2, 9}));

    config.Init();  // by assignment: a second pass adds nothing
    EXPECT_EQ(Keys(config.GoodsMap), (std::vector<int>{0, 1, 3}));
}

TEST(LevelsConfig, NominalCountFromTheFormulaOrTheTable) {
    LevelsConfig levels;
    // Eleven entries make 0 to 10 the valid levels, hence the throws for 11 and -1 below.
    levels.Infos.resize(11);
    // Differs from the formula's 24 for the same level, so the result shows which source was used.
    levels.Infos[2].NominalGoodsCount = 40;
    levels.CalculateNominalGoodsCountByFormula = true;
    EXPECT_EQ(levels.GetNominalGoodsCount(0), 0);
    EXPECT_EQ(levels.GetNominalGoodsCount(1), 18);
    // 18 * 2^0.45 = 24.59, cut to 24; the fraction is dropped, not rounded.
    EXPECT_EQ(levels.GetNominalGoodsCount(2), 24);
    EXPECT_EQ(levels.GetNominalGoodsCount(10), 50);  // 18 * 10^0.45 = 50.73
    levels._curve = 2;                               // 0.45^2 = 0.2025
    EXPECT_EQ(levels.GetNominalGoodsCount(10), 28);  // 18 * 10^0.2025 = 28.65
    levels.CalculateNominalGoodsCountByFormula = false;
    EXPECT_EQ(levels.GetNominalGoodsCount(2), 40);
    EXPECT_THROW(levels.GetNominalGoodsCount(11), std::out_of_range);
    EXPECT_THROW(levels.GetNominalGoodsCount(-1), std::out_of_range);
}

namespace {
namespace fs = std::filesystem;

// The game's own assets seen through a folder of links, with one configuration file replaced.
struct ConfigOverlay {
    // The folder is the same for each overlay, so two must not be alive at once: the second would
    // delete the first one's links and take that folder for the real assets.
    std::string root = ::testing::TempDir() + "/config_overlay";
    // Initialised before the constructor body changes the path; the destructor and Replace both
    // depend on the old value.
    std::string previous = Engine::Application::assetsPath();

    ConfigOverlay() {
        // Clears what an aborted run may have left, as creating a link over an existing one would
        // throw. Links are removed without touching what they point to.
        fs::remove_all(root);
        fs::create_directories(root);
        LinkEntries(previous, root);
        // Unloaded before the switch, so nothing loaded from the old folder answers for the new
        // one.
        Engine::Resources::UnloadAll();
        Engine::Application::SetAssetsPath(root);
    }
    ~ConfigOverlay() {
        // The reverse order of the setup: resources go first, then the path returns, and the
        // folder is deleted once nothing refers to it.
        Engine::Resources::UnloadAll();
        Engine::Application::SetAssetsPath(previous);
        fs::remove_all(root);
    }
    // Links the direct entries only; a subfolder becomes one link and its content is seen through
    // it. The source path should be absolute, because a relative link target is resolved from the
    // link's own folder.
    static void LinkEntries(const fs::path& from, const fs::path& to) {
        for (auto& e : fs::directory_iterator(from)) fs::create_symlink(e.path(), to / e.path().filename());
    }
    // The original file with `field` set to `value` (a JSON text), written as a plain file.
    void Replace(const std::string& relative, const std::string& field, const std::string& value) {
        std::ifstream in(previous + "/" + relative);
        nlohmann::json j = nlohmann::json::parse(in);
        j[field] = nlohmann::json::parse(value);
        // Folders on the way become real ones, so the write cannot reach through a link into assets/.
        fs::path dir = root;
        const fs::path rel = fs::path(relative).parent_path();
        // For "Configs/Tools/Hint.json", Configs turns from a link into a real folder of links,
        // then Tools inside it does the same. For "GameConfig.json" the parent is empty and the
        // loop does nothing.
        for (auto& part : rel) {
            dir /= part;
            if (fs::is_symlink(dir)) {
                // Read before the link is removed, since the target is needed to fill the new
                // folder.
                const fs::path target = fs::read_symlink(dir);
                fs::remove(dir);
                fs::create_directory(dir);
                LinkEntries(target, dir);
            }
        }
        const fs::path file = fs::path(root) / relative;
        // On failure this leaves Replace only, not the calling test.
        ASSERT_TRUE(fs::is_symlink(file));
        // Without this the stream would open the link and overwrite the original asset.
        fs::remove(file);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded.
        std::ofstream(file) << j.dump(1);
    }
};
}  // namespace

// Values the loader used to take and the game then wrapped or overflowed with: a one-character slip
// (0.45 -> 5.45) made every level hold -2147483648 goods, 1e30 seconds overflowed the date sums.
TEST(GameConfigLoad, AnAuthoredNumberOutOfRangeStopsTheLoadNamingFileAndField) {
    struct Case {
        const char* file;
        const char* field;
        const char* value;
        // The field the message must name, which can differ from the edited one: a StartCount of
        // 2000 is reported under Infos.
        const char* errorField;
    };
    // Values are JSON texts, so arrays work too. 4294967296 is 2^32, which would turn into 0 if
    // cut to 32 bits.
    const Case cases[] = {
        {"Configs/LevelsConfig.json", "Multiplyer", "5.45", "Multiplyer"},
        {"Configs/LevelsConfig.json", "StartCount", "1e30", "StartCount"},
        {"Configs/LevelsConfig.json", "Curve", "-1", "Curve"},
        {"Configs/LevelsConfig.json", "StartCount", "2000", "Infos"},  // in range, but level 99 too full
        {"GameConfig.json", "InterstitialRateInSeconds", "1e30", "InterstitialRateInSeconds"},
        {"GameConfig.json", "DurationNormal", "0", "DurationNormal"},
        {"GameConfig.json", "DurationShort", "1e9", "DurationShort"},
        {"GameConfig.json", "AddDurationInSeconds", "-30", "AddDurationInSeconds"},
        {"GameConfig.json", "SplashScreenDuration", "1e38", "SplashScreenDuration"},
        {"GameConfig.json", "DefaultCash", "-1", "DefaultCash"},
        {"GameConfig.json", "DefaultLevel", "-1", "DefaultLevel"},
        {"GameConfig.json", "AllScenariosDurationHrs", "2000000000", "AllScenariosDurationHrs"},
        {"GameConfig.json", "NoScenarioDurationMinutes", "0", "NoScenarioDurationMinutes"},
        {"GameConfig.json", "PremiumGoodLevelMultiple", "-5", "PremiumGoodLevelMultiple"},
        {"GameConfig.json", "TouchShiftY", "1e20", "TouchShiftY"},
        {"GameConfig.json", "TutorialSteps", "[0, 7]", "TutorialSteps"},
        {"GameConfig.json", "TutorialSteps", "[4294967296]", "TutorialSteps"},
        {"Configs/Tools/Hint.json", "Price", "-200", "Price"},
        {"Configs/Tools/Hint.json", "AdsPlacement", "9", "AdsPlacement"},
        {"Configs/Shop/CoinsBig.json", "Scenario", "[5, -1]", "Scenario"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field + " = " + c.value);
        // A fresh overlay for each case, declared outside the try block so that its root can still
        // be read in the handler.
        ConfigOverlay overlay;
        overlay.Replace(c.file, c.field, c.value);
        try {
            // The shop product is loaded directly by a fixed path, so a row for another shop file
            // would need its own load call.
            if (std::string(c.file).starts_with("Configs/Shop"))
                Engine::Resources::Load<Game::Config::ShopProductWithScenarioConfig>("Configs/Shop/CoinsBig");
            else
                GameConfig::Load();
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const Engine::AuthoredDataError& e) {
            // A file the configuration refers to is named inside the error of the field referring to it.
            const std::string what = e.what();
            EXPECT_NE(what.find(overlay.root + "/" + c.file + ": field '" + c.errorField + "'"),
                      std::string::npos)
                << what;
        }
    }
    ConfigOverlay overlay;  // and the delivered files load
    EXPECT_NO_THROW(GameConfig::Load());
}
