/*
 * Tests the Prefs store from plain reads and writes up to writers killed in the middle of a flush.
 * Set and Delete calls change memory only; Save, Close, a suspend or the end of the runtime brings
 * them to one JSON file in the open folder. Most tests therefore save, reopen and compare, or
 * plant a file by hand and check how Open takes it. A file that cannot be used as it stands is set
 * aside under a new name, and one that cannot be read is left alone. Prefs is static, so one store
 * is open at a time and it must be closed before a test plants a file.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/PrefsFile.h"
#include "engine/platform/PrefsTestSupport.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"

using Engine::LogLevel;
using Engine::Prefs;
using PrefsTesting::LogCapture;
using PrefsTesting::ReadAll;
using PrefsTesting::TempDir;
using PrefsTesting::WriteAll;

namespace {

// Each test gets its own folder, with the store already open in it. Tests that need another
// starting state call Close first, and TearDown closes whatever is open then.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Open(dir.path); }
    void TearDown() override { Prefs::Close(); }
    // Makes the next reads come from the file instead of memory. Close also flushes, so a test
    // that wants to prove Save did the writing must check its result first.
    void Reopen() {
        Prefs::Close();
        Prefs::Open(dir.path);
    }
    std::string StorePath() const { return dir / Prefs::kFileName; }
    TempDir dir;
};

TEST_F(PrefsTest, ValuesSurviveAFlushAndReopen) {
    // Quotes, backslashes, a newline, a tab and a multi-byte character: everything here needs
    // escaping or careful handling in JSON.
    const std::string model = "{\"Level\":3,\"Name\":\"a \\\"quoted\\\" b\"}\n\tsecond line \xE4\xB8\xAD";
    const std::string big(100000, 'x');
    Prefs::SetInt("Cash", 800);
    Prefs::SetInt("min", INT_MIN);
    Prefs::SetInt("max", INT_MAX);
    Prefs::SetString("model", model);
    Prefs::SetString("empty", "");
    Prefs::SetString("big", big);
    Prefs::SetString("", "empty key");
    ASSERT_TRUE(Prefs::Save());

    struct stat st {};
    ASSERT_EQ(::stat(StorePath().c_str(), &st), 0);
    // The store is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Reopen();
    EXPECT_EQ(Prefs::GetInt("Cash"), 800);
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(Prefs::GetString("model"), model);
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString("big"), big);
    EXPECT_EQ(Prefs::GetString(""), "empty key");
    EXPECT_EQ(Prefs::Entries().size(), 7u);
}

TEST_F(PrefsTest, BytesThatAreNotUtf8SurviveExactly) {
    // JSON text must be UTF-8, so these bytes cannot be written as ordinary strings. The last one
    // is given its length, 11, because a plain literal would end at the inner zero byte; the count
    // takes in the closing zero as well.
    const std::vector<std::string> odd = {
        "\xff\xfe", "caf\xe9", "\xc0\xaf", "\xed\xa0\x80", "cut \xe4\xb8", std::string("nul\0inside", 11),
    };
    // Each byte string serves as a text value, a text key and part of an int key, since each takes
    // its own way to the file. That makes 3 entries for each, 18 in all.
    for (size_t i = 0; i < odd.size(); ++i) {
        Prefs::SetString("text" + std::to_string(i), odd[i]);
        Prefs::SetString(odd[i], "value");
        // The "#" gives the int a key of its own; under the same key it would replace the text.
        Prefs::SetInt(odd[i] + "#", int(i));
    }
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::Entries().size(), odd.size() * 3);
    for (size_t i = 0; i < odd.size(); ++i) {
        EXPECT_EQ(Prefs::GetString("text" + std::to_string(i)), odd[i]) << i;
        EXPECT_EQ(Prefs::GetString(odd[i]), "value") << i;
        // The default is -1 because 0 is the value stored for the first string.
        EXPECT_EQ(Prefs::GetInt(odd[i] + "#", -1), int(i)) << i;
    }
}

TEST_F(PrefsTest, IntsAndTextsAreKeptApart) {
    EXPECT_EQ(Prefs::GetInt("k", 7), 7);
    EXPECT_EQ(Prefs::GetString("k", "d"), "d");
    EXPECT_FALSE(Prefs::KindOf("k"));

    Prefs::SetInt("k", 5);
    EXPECT_EQ(Prefs::GetString("k", "d"), "d") << "an int is not readable as a text";
    EXPECT_EQ(Prefs::KindOf("k"), Prefs::Kind::Int);

    // A key has one kind at a time, so this replaces the int instead of standing beside it.
    Prefs::SetString("k", "5");
    EXPECT_EQ(Prefs::GetInt("k", 7), 7) << "a text that looks like an int is still a text";
    EXPECT_EQ(Prefs::GetString("k"), "5");
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    // The kind has to survive the file too: "5" must not come back as a number.
    EXPECT_EQ(Prefs::KindOf("k"), Prefs::Kind::Text);
    EXPECT_EQ(Prefs::GetInt("k", 7), 7);

    Prefs::DeleteKey("k");
    EXPECT_FALSE(Prefs::HasKey("k"));
    Prefs::DeleteKey("never there");  // no effect, no error
}

TEST_F(PrefsTest, ChangesReachTheDiskOnlyWhenFlushed) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("a", 2);
    Prefs::SetString("b", "x");
    // Memory holds 2 by now, while the file still has the 1 from the last Save.
    EXPECT_EQ(nlohmann::json::parse(ReadAll(StorePath()))["int"]["a"], 1);
    ASSERT_TRUE(Prefs::Save());
    auto doc = nlohmann::json::parse(ReadAll(StorePath()));
    EXPECT_EQ(doc["int"]["a"], 2);
    EXPECT_EQ(doc["text"]["b"], "x");
}

TEST_F(PrefsTest, DeleteAllThenFlushLeavesAnEmptyStore) {
    Prefs::SetInt(
        "tool"
        "Hint",
        3);
    Prefs::SetString("model", "{}");
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("model"));
    // DeleteAll clears memory only; without this flush the old entries could come back from the
    // file.
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_TRUE(Prefs::Entries().empty());

    Prefs::SetInt("music", 1);  // the store keeps working after a wipe
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("music"), 1);
}

TEST_F(PrefsTest, ADamagedStoreIsKeptAsideReportedAndStartsEmpty) {
    // Valid JSON of the wrong shape is damage as well: an array at the top, or a section that is
    // not an object.
    const std::vector<std::string> damaged = {
        "",
        "not json",
        "{\"format\":1,\"int\":{\"Cash\":8",  // cut short
        "[1,2,3]",
        "{\"int\":5}",
        "{\"text\":[\"a\"]}",
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE("store text: " + damaged[i]);
        // Closed before the file is planted, as a later Close could flush the old entries over it.
        Prefs::Close();
        WriteAll(StorePath(), damaged[i]);
        LogCapture log;
        Prefs::Open(dir.path);
        EXPECT_TRUE(Prefs::Entries().empty());
        // One error line has to name both the store and the copy, so a reader of the log can find
        // the evidence.
        EXPECT_EQ(log.Count(LogLevel::Error, StorePath()), 1);
        // Older evidence is never overwritten: each damaged file gets its own name.
        const std::string aside = StorePath() + ".corrupt" + (i == 0 ? "" : "." + std::to_string(i));
        EXPECT_EQ(ReadAll(aside), damaged[i]);
        EXPECT_EQ(log.Count(LogLevel::Error, aside), 1);

        // Saving must work again after the damage, and the next round needs a good store to
        // replace.
        Prefs::SetInt("fresh", int(i));
        ASSERT_TRUE(Prefs::Save());
        Reopen();
        EXPECT_EQ(Prefs::GetInt("fresh", -1), int(i));
    }
}

TEST_F(PrefsTest, MalformedEntriesAreReportedAndTheGoodOnesKept) {
    Prefs::Close();
    // Two entries are good. The rest fail one by one: 99999999999 is above INT_MAX, 1.5 is no
    // integer, a text key repeats the int "Cash", "zz" is not hex and "0" is half a byte.
    const std::string text =
        R"({"int":{"Cash":800,"tooBig":99999999999,"huge":18446744073709551615,"half":1.5,"word":"x"},)"
        R"("text":{"lang":"en","n":3,"Cash":"dup"},"textHex":{"zz":"00","6b":"0"}})";
    WriteAll(StorePath(), text);
    LogCapture log;
    Prefs::Open(dir.path);
    EXPECT_EQ(Prefs::GetInt("Cash"), 800);
    EXPECT_EQ(Prefs::GetString("lang"), "en");
    EXPECT_EQ(Prefs::Entries().size(), 2u);
    // All eight bad entries share one message instead of filling the log with eight.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // The quotes are part of the search, so "n" cannot match a letter inside another word.
    for (const char* key :
         {"\"tooBig\"", "\"huge\"", "\"half\"", "\"word\"", "\"n\"", "\"Cash\"", "\"zz\"", "\"6b\""})
        EXPECT_EQ(log.Count(LogLevel::Error, key), 1) << key;
    EXPECT_EQ(ReadAll(StorePath() + ".corrupt"), text);
    // The good entries are on disk again at once, not only in the copy set aside.
    auto doc = nlohmann::json::parse(ReadAll(StorePath()));
    EXPECT_EQ(doc["int"]["Cash"], 800);
    EXPECT_EQ(doc["text"]["lang"], "en");
}

TEST_F(PrefsTest, AFailedFlushKeepsTheChangesPendingAndRetries) {
    Prefs::Close();
    const std::string blocked = dir / "data";
    // A file in place of the folder makes the flush fail even for root, which permission bits
    // would not.
    WriteAll(blocked, "a file where the folder should be");
    Prefs::Open(blocked);
    Prefs::SetInt("Cash", 5);
    {
        LogCapture log;
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(log.Count(LogLevel::Error, "not saved"), 1);
    }
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    // Nothing was set since the failure, so this succeeds with the right content only if the
    // change was still pending.
    EXPECT_TRUE(Prefs::Save());
    Prefs::Open(blocked);
    EXPECT_EQ(Prefs::GetInt("Cash"), 5);
}

TEST_F(PrefsTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    Prefs::Close();
    std::filesystem::create_directory(StorePath());  // exists, but reading it fails
    // With something inside, the folder cannot simply be replaced by a rename or removed as empty.
    WriteAll(StorePath() + "/inside", "whatever was there");
    LogCapture log;
    Prefs::Open(dir.path);
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot be read"), 1);
    EXPECT_TRUE(Prefs::Entries().empty());
    Prefs::SetInt("Cash", 1);
    // Saving would destroy content nobody has seen, so it is refused. Unlike damage, an unreadable
    // store gets no copy set aside either.
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(ReadAll(StorePath() + "/inside"), "whatever was there");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{Prefs::kFileName}) << "nothing moved or left behind";
}

// A read that failed at open (here: a folder where the file should be, later replaced by a store) must
// not stop every later save; the flush reads again and puts this run's changes over what it finds.
TEST_F(PrefsTest, AStoreUnreadableAtOpenIsReadAgainAtTheNextFlush) {
    Prefs::Close();
    std::filesystem::create_directory(StorePath());
    Prefs::Open(dir.path);
    Prefs::SetInt("Cash", 7);
    Prefs::SetInt("gone", 1);
    // The deletion must be remembered as a change of its own: the key is not in memory, but the
    // file that appears later has it.
    Prefs::DeleteKey("gone");
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(std::filesystem::is_directory(StorePath()));

    std::filesystem::remove(StorePath());
    WriteAll(StorePath(), R"({"format":1,"int":{"Cash":1,"level":4,"gone":9},"text":{"lang":"en"}})");
    // The merge takes Cash 7 from this run, keeps level 4 and "en" from the file, and drops "gone"
    // although the file says 9.
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Cash"), 7);  // this run's value wins
    EXPECT_EQ(Prefs::GetInt("level"), 4);
    EXPECT_EQ(Prefs::GetString("lang"), "en");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{Prefs::kFileName});
}

// FAT, exFAT and some FUSE mounts have no hard links: the damaged store is copied aside instead, byte
// for byte, older evidence still kept, and saving goes on.
TEST_F(PrefsTest, WithoutHardLinksADamagedStoreIsCopiedAsideAndSavingGoesOn) {
    Prefs::Close();
    // A process-wide switch, turned back on below; the checks in between are EXPECTs, which do not
    // return early.
    Engine::PrefsFile::SetHardLinksForTesting(false);
    for (int i = 0; i < 2; ++i) {
        // Both closing braces are missing, so the text is cut short and differs in each round.
        const std::string damaged = "{\"int\":{\"Cash\":" + std::to_string(i);
        WriteAll(StorePath(), damaged);
        LogCapture log;
        Prefs::Open(dir.path);
        const std::string aside = StorePath() + ".corrupt" + (i == 0 ? "" : ".1");
        EXPECT_EQ(ReadAll(aside), damaged);
        EXPECT_EQ(log.Count(LogLevel::Error, aside), 1);
        Prefs::SetInt("Cash", 10 + i);
        EXPECT_TRUE(Prefs::Save());
        Reopen();
        EXPECT_EQ(Prefs::GetInt("Cash"), 10 + i);
        // Releases the store before the next round plants its damaged file.
        Prefs::Close();
    }
    Engine::PrefsFile::SetHardLinksForTesting(true);
    EXPECT_EQ(dir.Names(),
              (std::vector<std::string>{"prefs.json", "prefs.json.corrupt", "prefs.json.corrupt.1"}));
}

// A store a later version wrote is set aside whole (its extra sections would be lost on the next
// flush) and never overwritten; the entries this version reads carry on.
TEST_F(PrefsTest, AStoreFromALaterVersionIsKeptAsideAndNotOverwritten) {
    Prefs::Close();
    // A higher format number or an unknown section is enough on its own: the second has format 1
    // but carries "achievements", the third has only known sections.
    const std::vector<std::string> newer = {
        R"({"format":2,"int":{"Cash":5},"text":{"lang":"en"},"cloud":{"token":"x"}})",
        R"({"format":1,"int":{"Cash":6},"text":{},"achievements":[1,2]})",
        R"({"format":3,"int":{"Cash":7}})",
    };
    for (size_t i = 0; i < newer.size(); ++i) {
        SCOPED_TRACE(newer[i]);
        WriteAll(StorePath(), newer[i]);
        LogCapture log;
        Prefs::Open(dir.path);
        // The three files hold 5, 6 and 7, so the entries that can be read were taken from the
        // right one.
        EXPECT_EQ(Prefs::GetInt("Cash"), int(5 + i));
        const std::string aside = StorePath() + ".newer" + (i == 0 ? "" : "." + std::to_string(i));
        EXPECT_EQ(ReadAll(aside), newer[i]);
        EXPECT_EQ(log.Count(LogLevel::Error, aside), 1);
        Prefs::SetInt("level", 3);
        ASSERT_TRUE(Prefs::Save());
        // The live store goes back to format 1, while the copy set aside keeps the later content.
        EXPECT_EQ(nlohmann::json::parse(ReadAll(StorePath()))["format"], 1);
        EXPECT_EQ(ReadAll(aside), newer[i]);
        Prefs::Close();
    }
    // A "format" that is no version at all is damage, not a later version.
    WriteAll(StorePath(), R"({"format":"two","int":{}})");
    Prefs::Open(dir.path);
    EXPECT_TRUE(Prefs::Entries().empty());
    EXPECT_EQ(ReadAll(StorePath() + ".corrupt"), R"({"format":"two","int":{}})");
}

TEST_F(PrefsTest, OpensLazilyInTheApplicationDataFolder) {
    Prefs::Close();
    const std::string saved = Engine::Application::persistentDataPath();
    Engine::Application::SetPersistentDataPath(dir.path);
    // Setting the data path alone opens nothing; the SetString below does, and takes the folder
    // from it.
    EXPECT_FALSE(Prefs::isOpen());
    Prefs::SetString("lang", "zh");
    EXPECT_EQ(Prefs::FilePath(), StorePath());
    Prefs::Close();  // closing flushes
    Engine::Application::SetPersistentDataPath(saved);
    Prefs::Open(dir.path);
    EXPECT_EQ(Prefs::GetString("lang"), "zh");
}

TEST_F(PrefsTest, TheRuntimeFlushesOnSuspendAndOnShutdown) {
    Engine::SceneManager::Register("PrefsTestEmpty", [](Engine::Scene&) {});
    // The empty text is tested first, because parse would throw on it before the first flush.
    auto onDisk = [&](const char* key) {
        auto text = ReadAll(StorePath());
        return !text.empty() && nlohmann::json::parse(text)["int"].contains(key);
    };
    {
        auto owned = std::make_unique<Engine::HeadlessBackend>();
        auto* backend = owned.get();
        // Lives in this inner scope so that its destructor, the shutdown, has run before the last
        // check.
        Engine::Runtime runtime(std::move(owned));
        Engine::SceneManager::LoadScene("PrefsTestEmpty");
        Engine::SceneManager::ApplyPendingLoad();
        Prefs::SetInt("beforePause", 1);
        runtime.Step(1.0f / 60);
        // An ordinary frame does not flush; only the loss of focus below does.
        EXPECT_FALSE(onDisk("beforePause"));
        backend->SetFocus(false);
        runtime.Step(1.0f / 60);
        EXPECT_TRUE(onDisk("beforePause"));

        // Focus comes back first, so the later flush can be put down to the shutdown and not to a
        // suspend.
        backend->SetFocus(true);
        runtime.Step(1.0f / 60);
        Prefs::SetInt("beforeQuit", 1);
        runtime.Step(1.0f / 60);
        EXPECT_FALSE(onDisk("beforeQuit"));
    }
    EXPECT_TRUE(onDisk("beforeQuit"));
}

// The payload written at flush number n: its length grows and wraps, its letters change with n.
std::string Payload(int n) {
    // Flush 1 writes 98 times 'b', flush 399 writes 38704 letters and flush 400 a single 'k'. The
    // sudden drop would show a long old tail left behind a short new text.
    return std::string(size_t(n % 400) * 97 + 1, char('a' + n % 26));
}

// True while a writer's temporary file is in the folder, i.e. a flush is under way.
bool FlushUnderWay(const TempDir& dir) {
    // Only the front of the name is compared; whatever follows ".tmp." does not matter.
    for (auto& e : std::filesystem::directory_iterator(dir.path))
        if (e.path().filename().string().starts_with(std::string(Prefs::kFileName) + ".tmp.")) return true;
    return false;
}

TEST_F(PrefsTest, AWriterKilledDuringFlushesLeavesTheOldOrTheNewStore) {
    Prefs::Close();
    // A fixed seed repeats the same delays in each run, though the moment a kill lands still
    // depends on scheduling.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    int previous = 0, killedInFlush = 0;
    const int rounds = 300;
    for (int round = 0; round < rounds; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Child: continue from what is stored and flush forever with growing content.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            Prefs::Open(dir.path);
            // Goes on from the stored number, so n rises across writers and the parent can tell if
            // the store went back.
            for (int n = Prefs::GetInt("n") + 1;; ++n) {
                // Three entries depend on the same n and go out in one Save, so a file mixed from
                // two flushes contradicts itself.
                Prefs::SetInt("n", n);
                Prefs::SetString("payload", Payload(n));
                Prefs::SetString("extra" + std::to_string(n % 50), std::to_string(n));
                if (!Prefs::Save()) ::_exit(3);
            }
        }
        if (round % 2) {
            // Every other round waits for a temporary file and kills the writer inside that flush.
            ::usleep(useconds_t(delayUs(rng) / 4));
            // Bounded, so a writer that never shows a temporary file cannot hang the test.
            for (int spin = 0; spin < 100000 && !FlushUnderWay(dir); ++spin) {
            }
        } else {
            ::usleep(useconds_t(delayUs(rng)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waiting makes sure the writer is gone before the file is read; nothing can change it
        // after this.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself in round " << round;
        if (FlushUnderWay(dir)) ++killedInFlush;  // its temporary file is left: it died mid-flush

        const std::string text = ReadAll(StorePath());
        if (text.empty() && previous == 0) continue;  // killed before its first flush ever finished
        // With exceptions off, bad JSON comes back as a discarded value, and the failure can name
        // the round.
        auto doc = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "damaged store after round " << round;
        const int n = doc["int"]["n"].get<int>();
        // Equal is allowed: the writer may have died before it finished a newer flush.
        ASSERT_GE(n, previous) << "store went back in round " << round;
        ASSERT_EQ(doc["text"]["payload"].get<std::string>(), Payload(n)) << "mixed store in round " << round;
        // For n = 57 this is "extra7" holding "57"; the 50 keys are written over in turn.
        ASSERT_EQ(doc["text"]["extra" + std::to_string(n % 50)].get<std::string>(), std::to_string(n));
        previous = n;
    }
    EXPECT_GT(previous, 0);
    // At least 75 of the 300 kills must land inside a flush, or the test would pass without trying
    // the case it is for.
    EXPECT_GE(killedInFlush, rounds / 4) << "too few kills landed inside a flush";
    std::printf("%d of %d writers killed inside a flush\n", killedInFlush, rounds);

    // Temporaries left by the killed writers are cleared by the next open.
    Prefs::Open(dir.path);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{Prefs::kFileName});
    // Clearing the leftovers must not touch the store: it still holds the last number seen.
    EXPECT_EQ(Prefs::GetInt("n"), previous);
}

}  // namespace
