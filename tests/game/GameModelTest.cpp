/*
 * Exercises the saved game model, the tool amounts and the coin wallet against a real preferences
 * store in a temporary directory. A test seeds keys through Prefs, runs GameModel, GameManager or
 * Wallet on them, then reads the keys or the returned values; reopening the store in between
 * proves that the values reached disk. Model and wallet share that store: "Cash" is the live
 * balance and "cashMerged" marks that the model's own coin count has already been added to it.
 * Tests that need an exact balance therefore set the marker before they use the wallet.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "game/Config/GameConfig.h"
#include "game/Domain/GameModel.h"
#include "game/Domain/Wallet.h"
#include "game/Managers/GameManager.h"
using namespace Game::Core;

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
        // The process id keeps test processes that run at the same time out of each other's store.
        // Tests within one process share the path, so it is emptied before each one.
        dir = (std::filesystem::temp_directory_path() / ("shelfmatch-model-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Prefs::Open(dir);
        config.DefaultLevel = 0;
        config.DefaultCash = 150;
        // The text arrives as a view, so it is copied into a string the fixture owns. The lambda
        // holds this fixture's address, which is why TearDown has to remove the sink.
        sink = Engine::EngineLog::AddSink(
            [this](Engine::LogLevel l, std::string_view t) { log.emplace_back(l, std::string(t)); });
    }
    void TearDown() override {
        Engine::EngineLog::RemoveSink(sink);
        // The store is closed before its directory is deleted, so nothing holds it open or writes
        // to it afterwards.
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
    Prefs::SetInt("Cash", 120);
    // With the marker set, the 120 above is the whole balance and no merge can change it.
    Prefs::SetInt("cashMerged", 1);
    GameModel m;
    m.Level = 3;
    m.Cash = 5;  // the saved copy is the wallet's balance, whatever this copy holds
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

    // ToJson writes the object's own fields: Cash is 0 here although the wallet holds 120, so the
    // balance comes in through Save. A plainly constructed model also has vibration off, unlike
    // the first-run defaults.
    GameModel empty;
    EXPECT_EQ(
        empty.ToJson(),
        R"({"Level":0,"Cash":0,"Stars":0,"Heart":0,"IsVibration":false,"IsNoAds":false,"GoodsPurchased":[]})");
}

TEST_F(StoreFixture, FirstRunGetsDefaultsAndWritesNothing) {
    Game::Managers::GameManager manager(config);
    const GameModel& m = *manager.Model;
    EXPECT_EQ(m.Level, 0);
    EXPECT_EQ(m.Cash, Game::Domain::Wallet::kStartBalance);  // the wallet's welcome coins, not DefaultCash
    EXPECT_EQ(m.Stars, 0);
    EXPECT_EQ(m.Heart, 0);
    EXPECT_TRUE(m.IsVibration);
    EXPECT_FALSE(m.IsNoAds);
    EXPECT_TRUE(m.GoodsPurchased.empty());
    EXPECT_TRUE(manager.IsTutorial());
    // Building the manager on an empty store must not create a model; the key appears only with a
    // save.
    EXPECT_FALSE(Prefs::HasKey("model"));
}

// Any well-formed object counts as a real save, even an empty one. Absent fields take a fresh
// model's values, so vibration reads false, not the true of a first run, and unknown keys are
// skipped.
TEST_F(StoreFixture, ReadDataIsTakenAsItStands) {
    struct Case {
        const char* text;
        int level;
        bool vibration, noAds;
    };
    const Case cases[] = {
        {R"({"Level":5,"Cash":7})", 5, false, false},  // missing flags read as a fresh model's
        {R"({"IsNoAds":true})", 0, false, true},
        {R"({"Level":2,"Unknown":{"x":1},"IsVibration":true})", 2, true, false},
        {"{}", 0, false, false},
    };
    for (const Case& c : cases) {
        Prefs::SetString("model", c.text);
        auto m = GameModel::Load(config);
        EXPECT_EQ(m->Level, c.level) << c.text;
        EXPECT_EQ(m->IsVibration, c.vibration) << c.text;
        EXPECT_EQ(m->IsNoAds, c.noAds) << c.text;
    }
    // The log is not cleared between cases, so this one check covers all four loads.
    EXPECT_FALSE(Logged(Engine::LogLevel::Exception));
}

TEST_F(StoreFixture, UnreadableTextGivesDefaultsLogsAndStaysUntilTheNextSave) {
    // Covers cut-off text, a wrong root type, wrong field types and numbers out of range.
    // 4294967296 is 2^32, which would become 0 if it were cut down to 32 bits.
    for (const char* text :
         {"{\"Level\":", "not json", "[1,2]", R"({"Level":"three"})", R"({"GoodsPurchased":[1,"x"]})",
          R"({"IsVibration":1})", R"({"Cash":4294967296})",
          // Above 2^63 the number is held unsigned; read as signed it would wrap to -1.
          R"({"Level":18446744073709551615})", R"({"GoodsPurchased":[18446744073709551615]})",
          R"({"Cash":9223372036854775808})", R"({"Level":1e400})"}) {
        // Cleared for each text, so that an exception logged for an earlier one cannot satisfy the
        // check below.
        log.clear();
        Prefs::SetString("model", text);
        auto m = GameModel::Load(config);
        // Vibration on is the sign of the first-run defaults, since a fresh or partly read model
        // would have it off.
        EXPECT_TRUE(m->IsVibration) << text;
        EXPECT_TRUE(Logged(Engine::LogLevel::Exception)) << text;
        EXPECT_EQ(Prefs::GetString("model"), text);
        // The save that replaces it leaves the unreadable text aside.
        m->Save();
        EXPECT_NE(Prefs::GetString("model"), text);
        EXPECT_EQ(Prefs::GetString("modelUnreadable"), text);
    }
    log.clear();
    // The key now holds an integer instead of text, which must also end in defaults and a logged
    // exception.
    Prefs::SetInt("model", 3);
    EXPECT_TRUE(GameModel::Load(config)->IsVibration);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception));
}

TEST_F(StoreFixture, ToolAmountsLiveUnderTheirOwnKeysAndAreFlushed) {
    EXPECT_EQ(GameModel::ToolKey(ToolType::Hint), "toolHint");
    EXPECT_EQ(GameModel::ToolKey(ToolType::None), "toolNone");
    // The second argument is returned only while the key is absent; after 5 is stored, the same
    // call gives 5.
    EXPECT_EQ(GameModel::LoadToolAmount(ToolType::Hint, 2), 2);
    GameModel::SaveToolAmount(ToolType::Hint, 5);
    // The test never calls Prefs::Save, so the 5 survives only if SaveToolAmount flushes by
    // itself.
    Reopen();
    EXPECT_EQ(Prefs::GetInt("toolHint"), 5);
    EXPECT_EQ(GameModel::LoadToolAmount(ToolType::Hint, 2), 5);
    EXPECT_FALSE(Prefs::HasKey("model"));  // tool amounts never touch the model
}

TEST_F(StoreFixture, RemoveErasesEveryKeyOnDisk) {
    GameModel m;
    m.Save();
    GameModel::SaveToolAmount(ToolType::Hint, 1);
    // These keys are written directly, not through the model, to show that Remove clears the whole
    // store and not just the model's entries.
    for (const char* key : {"showInt", "shop1scenarioDate", "lang"}) Prefs::SetString(key, "x");
    for (const char* key : {"Cash", "removeAdNum", "music"}) Prefs::SetInt(key, 1);
    GameModel::Remove();
    Reopen();
    EXPECT_TRUE(Prefs::Entries().empty());
}

// The one coin balance: saturating arithmetic, refusals that change nothing, and the one-time merge of the
// two counters older stores keep (the model's "Cash" and the publisher shop's "Cash").
using Game::Domain::Wallet;

TEST_F(StoreFixture, TheBalanceSaturatesAtBothEndsOfIntAndARefusedDebitChangesNothing) {
    Prefs::SetInt("cashMerged", 1);
    Prefs::SetInt("Cash", INT_MAX - 50);
    // INT_MAX - 50 + 100 would overflow by 50, so the balance stops at INT_MAX.
    Wallet::Credit(100);
    EXPECT_EQ(Wallet::Balance(), INT_MAX);
    Wallet::Credit(INT_MAX);
    EXPECT_EQ(Prefs::GetInt("Cash"), INT_MAX);
    EXPECT_TRUE(Wallet::TryDebit(INT_MAX));
    EXPECT_EQ(Wallet::Balance(), 0);

    Prefs::SetInt("Cash", INT_MIN);  // what the old hint purchase could leave behind
    EXPECT_EQ(Wallet::Balance(), 0);
    EXPECT_FALSE(Wallet::TryDebit(200));
    EXPECT_EQ(Prefs::GetInt("Cash"), INT_MIN);  // refused: not even the reading is written back
    // A debit of zero succeeds even when the balance reads 0.
    EXPECT_TRUE(Wallet::TryDebit(0));
    // The credit counts from the reading of 0, not from the stored INT_MIN, and so gives 100.
    Wallet::Credit(100);
    EXPECT_EQ(Wallet::Balance(), 100);
    EXPECT_FALSE(Wallet::TryDebit(101));
    EXPECT_EQ(Wallet::Balance(), 100);
    // A negative amount throws instead of acting as the opposite operation, and leaves the 100
    // untouched.
    EXPECT_THROW(Wallet::Credit(-1), std::invalid_argument);
    EXPECT_THROW(Wallet::TryDebit(-1), std::invalid_argument);
    EXPECT_EQ(Wallet::Balance(), 100);
    Reopen();
    EXPECT_EQ(Wallet::Balance(), 100);  // every change is flushed
}

TEST_F(StoreFixture, EveryChangeIsAnnouncedWithTheNewBalanceAndARefusalIsNot) {
    Prefs::SetInt("cashMerged", 1);
    Prefs::SetInt("Cash", 150);
    std::vector<int> seen;
    Callback<int> listener([&](int balance) { seen.push_back(balance); });
    Wallet::ON_CHANGED.Add(listener);
    Wallet::Credit(50);
    EXPECT_FALSE(Wallet::TryDebit(500));
    EXPECT_TRUE(Wallet::TryDebit(200));
    // The listener captures a local vector, so it is removed before that vector goes out of scope.
    Wallet::ON_CHANGED.Remove(listener);
    // 150 + 50 announces 200, the refused debit of 500 announces nothing, and 200 - 200 announces
    // 0.
    EXPECT_EQ(seen, (std::vector<int>{200, 0}));
}

TEST_F(StoreFixture, AStoreWithBothCountersLoadsWithNoCoinsLost) {
    const std::string current =
        R"({"Level":2,"Cash":100,"Stars":9,"Heart":0,"IsVibration":true,"IsNoAds":false,"GoodsPurchased":[]})";
    struct Case {
        const char* what;
        std::optional<int> publisherCash;
        std::optional<std::string> model;
        // The expected total is the sum of the readable counters, with negatives taken as 0 and
        // the result capped at INT_MAX: 1200 + 100 = 1300. The start balance is given only when
        // neither counter exists.
        int balance;
    } cases[] = {
        {"both counters, as the current version writes them", 1200, current, 1300},
        {"publisher counter only", 800, std::nullopt, 800},
        {"model only", std::nullopt, current, 100},
        {"fresh store", std::nullopt, std::nullopt, Wallet::kStartBalance},
        {"the sum saturates", INT_MAX - 10, current, INT_MAX},
        {"a counter the old purchase drove below 0 adds nothing", -100, current, 100},
        {"a model counter below 0 adds nothing", 1200, std::string(R"({"Level":2,"Cash":-2147483648})"),
         1200},
        {"a damaged model keeps its text; the other counter is kept", 500, std::string("{\"Level\":"), 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This also erases the merge marker of the previous case; without that, only the first
        // case would merge.
        Prefs::DeleteAll();
        if (c.publisherCash) Prefs::SetInt("Cash", *c.publisherCash);
        if (c.model) Prefs::SetString("model", *c.model);
        Prefs::Save();
        Reopen();
        Game::Managers::GameManager manager(config);
        EXPECT_EQ(manager.Model->Cash, c.balance);
        EXPECT_EQ(Wallet::Balance(), c.balance);
        if (c.model) EXPECT_EQ(Prefs::GetString("model"), *c.model);  // loading alone rewrites no model
        // Merged once: the next start finds the marker and adds nothing again.
        Reopen();
        EXPECT_EQ(Prefs::GetInt("cashMerged"), 1);
        EXPECT_EQ(GameModel::Load(config)->Cash, c.balance);
        EXPECT_EQ(Wallet::Balance(), c.balance);
    }
    // The model's copy follows the balance at the next save.
    Wallet::Credit(5);
    GameModel::Load(config)->Save();
    EXPECT_EQ(GameModel::FromJson(Prefs::GetString("model"))->Cash, 505);
}
