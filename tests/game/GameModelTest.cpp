#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "game/Config/GameConfig.h"
#include "game/Domain/GameModel.h"
#include "game/Managers/GameManager.h"

using Engine::Prefs;
using Game::Config::GameConfig;
using Game::Config::ToolType;
using Game::Domain::GameModel;

namespace {
struct StoreFixture : ::testing::Test {
    std::string dir;
    GameConfig config;
    std::vector<std::pair<Engine::LogLevel, std::string>> log;
    int sink = 0;

    void SetUp() override {
        dir = (std::filesystem::temp_directory_path() / ("shelfmatch-model-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Prefs::Open(dir);
        config.DefaultLevel = 0;
        config.DefaultCash = 150;
        sink = Engine::EngineLog::AddSink(
            [this](Engine::LogLevel l, std::string_view t) { log.emplace_back(l, std::string(t)); });
    }
    void TearDown() override {
        Engine::EngineLog::RemoveSink(sink);
        Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    // Reads the store back from disk, as the next run would.
    void Reopen() {
        Prefs::Close();
        Prefs::Open(dir);
    }
    bool Logged(Engine::LogLevel level) const {
        for (auto& [l, t] : log)
            if (l == level) return true;
        return false;
    }
};
}  // namespace

TEST_F(StoreFixture, SavedTextIsCompactInDeclarationOrderAndSurvivesARestart) {
    GameModel m;
    m.Level = 3;
    m.Cash = 120;
    m.Stars = 9;
    m.IsVibration = true;
    m.GoodsPurchased = {4, 7};
    m.Save();
    Reopen();
    EXPECT_EQ(
        Prefs::GetString("model"),
        R"({"Level":3,"Cash":120,"Stars":9,"Heart":0,"IsVibration":true,"IsNoAds":false,"GoodsPurchased":[4,7]})");
    auto back = GameModel::Load(config);
    EXPECT_EQ(back->Level, 3);
    EXPECT_EQ(back->Cash, 120);
    EXPECT_EQ(back->GoodsPurchased, (std::vector<int>{4, 7}));

    GameModel empty;
    EXPECT_EQ(
        empty.ToJson(),
        R"({"Level":0,"Cash":0,"Stars":0,"Heart":0,"IsVibration":false,"IsNoAds":false,"GoodsPurchased":[]})");
}

TEST_F(StoreFixture, FirstRunGetsDefaultsAndWritesNothing) {
    Game::Managers::GameManager manager(config);
    const GameModel& m = *manager.Model;
    EXPECT_EQ(m.Level, 0);
    EXPECT_EQ(m.Cash, 150);
    EXPECT_EQ(m.Stars, 0);
    EXPECT_EQ(m.Heart, 0);
    EXPECT_TRUE(m.IsVibration);
    EXPECT_FALSE(m.IsNoAds);
    EXPECT_TRUE(m.GoodsPurchased.empty());
    EXPECT_TRUE(manager.IsTutorial());
    EXPECT_FALSE(Prefs::HasKey("model"));
}

TEST_F(StoreFixture, ReadDataIsTakenAsItStands) {
    struct Case {
        const char* text;
        int level, cash;
        bool vibration, noAds;
    };
    const Case cases[] = {
        {R"({"Level":5,"Cash":7})", 5, 7, false, false},  // missing flags read as a fresh model's
        {R"({"IsNoAds":true})", 0, 0, false, true},
        {R"({"Level":2,"Unknown":{"x":1},"IsVibration":true})", 2, 0, true, false},
        {"{}", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        Prefs::SetString("model", c.text);
        auto m = GameModel::Load(config);
        EXPECT_EQ(m->Level, c.level) << c.text;
        EXPECT_EQ(m->Cash, c.cash) << c.text;  // no default cash either
        EXPECT_EQ(m->IsVibration, c.vibration) << c.text;
        EXPECT_EQ(m->IsNoAds, c.noAds) << c.text;
    }
    EXPECT_FALSE(Logged(Engine::LogLevel::Exception));
}

TEST_F(StoreFixture, UnreadableTextGivesDefaultsLogsAndStaysUntilTheNextSave) {
    for (const char* text :
         {"{\"Level\":", "not json", "[1,2]", R"({"Level":"three"})", R"({"GoodsPurchased":[1,"x"]})",
          R"({"IsVibration":1})", R"({"Cash":4294967296})",
          // Above 2^63 the number is held unsigned; read as signed it would wrap to -1.
          R"({"Level":18446744073709551615})", R"({"GoodsPurchased":[18446744073709551615]})",
          R"({"Cash":9223372036854775808})", R"({"Level":1e400})"}) {
        log.clear();
        Prefs::SetString("model", text);
        auto m = GameModel::Load(config);
        EXPECT_EQ(m->Cash, 150) << text;
        EXPECT_TRUE(m->IsVibration) << text;
        EXPECT_TRUE(Logged(Engine::LogLevel::Exception)) << text;
        EXPECT_EQ(Prefs::GetString("model"), text);
    }
    log.clear();
    Prefs::SetInt("model", 3);
    EXPECT_EQ(GameModel::Load(config)->Cash, 150);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception));
}

TEST_F(StoreFixture, ToolAmountsLiveUnderTheirOwnKeysAndAreFlushed) {
    EXPECT_EQ(GameModel::ToolKey(ToolType::Hint), "toolHint");
    EXPECT_EQ(GameModel::ToolKey(ToolType::None), "toolNone");
    EXPECT_EQ(GameModel::LoadToolAmount(ToolType::Hint, 2), 2);
    GameModel::SaveToolAmount(ToolType::Hint, 5);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("toolHint"), 5);
    EXPECT_EQ(GameModel::LoadToolAmount(ToolType::Hint, 2), 5);
    EXPECT_FALSE(Prefs::HasKey("model"));  // tool amounts never touch the model
}

TEST_F(StoreFixture, RemoveErasesEveryKeyOnDisk) {
    GameModel m;
    m.Save();
    GameModel::SaveToolAmount(ToolType::Hint, 1);
    for (const char* key : {"showInt", "shop1scenarioDate", "lang"}) Prefs::SetString(key, "x");
    for (const char* key : {"Cash", "removeAdNum", "music"}) Prefs::SetInt(key, 1);
    GameModel::Remove();
    Reopen();
    EXPECT_TRUE(Prefs::Entries().empty());
}
