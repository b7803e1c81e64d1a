// The "prefs" command of the real binary, on data folders it writes and on ones the game wrote.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsTestSupport.h"

// POSIX leaves declaring environ to the program; RunBinary passes it on so that the child inherits
// this process's environment.
extern char** environ;

using Engine::Prefs;
using PrefsTesting::ReadAll;
using PrefsTesting::TempDir;

namespace {

// What one run of the binary left behind. The code stays -1 when the process could not be started.
struct Result {
    int code = -1;
    std::string out, err;
};

// Runs the binary to its end and collects its output. Both streams go to files in scratch rather
// than to pipes, so the child cannot block on a full pipe while this process waits for it.
Result RunBinary(const std::vector<std::string>& args, const TempDir& scratch) {
    const std::string outPath = scratch / "stdout", errPath = scratch / "stderr";
    std::vector<std::string> all = {SHELFMATCH_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, which must not change or go away before the
    // spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    // Truncating matters because one scratch folder serves several runs: a shorter output must not
    // keep the tail of an earlier one.
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    Result r;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal gives 128 plus its number, so an abort (6) reads as 134 and
        // cannot pass for an expected exit status of 2.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    return r;
}

// Gives each test its own data folder, kept apart from the scratch folder so that captured output
// never lands beside the store.
class PrefsCommandTest : public ::testing::Test {
protected:
    // Runs the "prefs" command on the test's data folder. The method shares its name with the
    // Prefs class: a plain call finds the method, while Prefs:: still finds the class, because
    // lookup before :: skips functions.
    Result Prefs(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", data.path, "prefs"});
        return RunBinary(args, scratch);
    }
    TempDir data, scratch;
};

TEST_F(PrefsCommandTest, SetGetListAndDelete) {
    struct Case {
        std::vector<std::string> set;
        std::string key, shown, kind;
    } cases[] = {
        {{"Cash", "800"}, "Cash", "800", "int"},
        {{"delta", "-15"}, "delta", "-15", "int"},
        {{"lang", "zh"}, "lang", "zh", "text"},
        {{"code", "007"}, "code", "007", "text"},  // not the int 7: the typed text is kept
        {{"showInt", "-8584592543012345678"}, "showInt", "-8584592543012345678", "text"},  // beyond int
        {{"--int", "music", "+1"}, "music", "1", "int"},
        {{"--text", "level", "42"}, "level", "42", "text"},
        {{"spaced", "a b  c"}, "spaced", "a b  c", "text"},
        {{"flags", "--", "--not-an-option"}, "flags", "--not-an-option", "text"},  // after "--" no options
    };
    std::string listed;
    // Each value is set by one process and read by another, so it has to survive on disk.
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<std::string> args = {"set"};
        args.insert(args.end(), c.set.begin(), c.set.end());
        auto set = Prefs(args);
        ASSERT_EQ(set.code, 0) << set.err;
        auto get = Prefs({"get", c.key});
        EXPECT_EQ(get.code, 0) << get.err;
        EXPECT_EQ(get.out, c.shown + "\n");
    }
    auto list = Prefs({"list"});
    ASSERT_EQ(list.code, 0);
    // Entries come out in byte order of their keys, with both kinds mixed: "Cash" leads because
    // capitals sort before small letters, and "code" precedes "delta" although it was set later.
    EXPECT_EQ(list.out,
              "Cash\tint\t800\n"
              "code\ttext\t007\n"
              "delta\tint\t-15\n"
              "flags\ttext\t--not-an-option\n"
              "lang\ttext\tzh\n"
              "level\ttext\t42\n"
              "music\tint\t1\n"
              "showInt\ttext\t-8584592543012345678\n"
              "spaced\ttext\ta b  c\n");

    EXPECT_EQ(Prefs({"delete", "lang"}).code, 0);
    // A key that is not there gives status 1, for get and delete alike, which keeps it apart from
    // the 2 of bad usage.
    EXPECT_EQ(Prefs({"get", "lang"}).code, 1);
    EXPECT_EQ(Prefs({"delete", "lang"}).code, 1);
    EXPECT_EQ(Prefs({"get", "Cash"}).out, "800\n");
}

TEST_F(PrefsCommandTest, ReadsAndEditsAStoreTheGameWrote) {
    // Holds both a backslash followed by a t and a real line break, the two things that the
    // listing has to tell apart.
    const std::string model = "{\"Level\":4,\"Cash\":120,\"Name\":\"x\\ty\"}\nline two";
    Prefs::Open(data.path);
    Prefs::SetString("model", model);
    Prefs::SetInt("toolHint", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();

    auto get = Prefs({"get", "model"});
    EXPECT_EQ(get.out, model + "\n") << "texts are printed exactly as stored";
    auto list = Prefs({"list"});
    // The stored backslash is doubled and the line break becomes a backslash and an n, so the
    // entry stays on one line and the two remain distinct.
    EXPECT_EQ(list.out,
              "model\ttext\t{\"Level\":4,\"Cash\":120,\"Name\":\"x\\\\ty\"}\\nline two\ntoolHint\tint\t2\n")
        << "one line per entry, control characters escaped";

    ASSERT_EQ(Prefs({"set", "toolHint", "5"}).code, 0);
    ASSERT_EQ(Prefs({"set", "lang", "en"}).code, 0);
    // Opened again only after the other processes have written, to check their edits and that the
    // untouched text survived them.
    Prefs::Open(data.path);
    EXPECT_EQ(Prefs::GetInt("toolHint"), 5);
    EXPECT_EQ(Prefs::GetString("lang"), "en");
    EXPECT_EQ(Prefs::GetString("model"), model);
    Prefs::Close();
}

TEST_F(PrefsCommandTest, BadUsageExitsTwoAndChangesNothing) {
    ASSERT_EQ(Prefs({"set", "Cash", "800"}).code, 0);
    // The valid set above makes sure there is a file whose bytes can be compared at the end.
    const std::string before = ReadAll(data / Prefs::kFileName);
    // Covers a missing or unknown subcommand, too few and too many arguments, a number that is no
    // int or too large for one, two kinds at once, an option that list does not take, and an empty
    // key.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"get"},
        {"get", "a", "b"},
        {"set", "Cash"},
        {"set", "--int", "Cash", "lots"},
        {"set", "--int", "Cash", "99999999999"},
        {"set", "--int", "--text", "Cash", "1"},
        {"list", "--int"},
        {"set", "", "1"},
    };
    for (auto& args : bad) {
        std::string shown;
        for (auto& a : args) shown += "[" + a + "]";
        auto r = Prefs(args);
        EXPECT_EQ(r.code, 2) << shown;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << shown;
    }
    // Goes through RunBinary directly, since the fixture's helper would put "prefs" in front.
    EXPECT_EQ(RunBinary({"nosuchcommand", "--data-dir", data.path}, scratch).code, 2);
    EXPECT_EQ(ReadAll(data / Prefs::kFileName), before);
}

// Numbers that used to abort the game (an uncaught out_of_range), wrap silently (a seed of 2^32 became 0)
// or run for ever (2^32 - 1 levels); each must give one line naming the option, exit 2, start nothing.
TEST_F(PrefsCommandTest, EveryBadOptionValueGivesOneLineAndStatusTwo) {
    // The values probe different limits: 4294967296 is one more than 32 unsigned bits hold, 1e400
    // overflows a double, while 1e39 and 1e-50 fit a double but are too large and too small for a
    // float.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "99999999999999999999"},
        {"--frames", "-1"},
        {"--frames", "12abc"},
        {"--frames", " 5"},
        {"--frames", "0x10"},
        {"--seed", "99999999999999999999"},
        {"--seed", "4294967296"},
        {"--seed", "-1"},
        {"--frame-time", "1e400"},
        {"--frame-time", "1e-50"},
        {"--frame-time", "inf"},
        {"--frame-time", "nan"},
        {"--frame-time", "0"},
        {"--frame-time", "2"},
        {"--levels", "4294967295"},
        {"--levels", "0"},
        {"--autoplay-move-time", "1e39"},
        {"--size", "99999999999x10"},
        {"--size", "0x10"},
        {"--size", "10x"},
        {"--frames="},
    };
    for (auto& args : bad) {
        std::string shown;
        for (auto& a : args) shown += "[" + a + "]";
        std::vector<std::string> all = {"--headless", "--data-dir", data.path};
        all.insert(all.end(), args.begin(), args.end());
        auto r = RunBinary(all, scratch);
        EXPECT_EQ(r.code, 2) << shown << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
        // Cuts the argument at "=", so "--frames=" is looked up as "--frames"; without "=" find
        // gives npos and the whole argument is used.
        EXPECT_NE(r.err.find(args[0].substr(0, args[0].find('='))), std::string::npos) << shown << r.err;
    }
    // The edges of each range are accepted.
    auto ok = RunBinary({"--headless", "--data-dir", data.path, "--frames", "1", "--seed", "4294967295",
                         "--frame-time", "1", "--size", "16384x1"},
                        scratch);
    EXPECT_EQ(ok.code, 0) << ok.err;
}

TEST_F(PrefsCommandTest, ADamagedStoreIsReportedAndKeptAside) {
    // JSON cut off in the middle, as a partly written file would be.
    PrefsTesting::WriteAll(data / Prefs::kFileName, "{\"int\":{\"Cash\":");
    auto list = Prefs({"list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out, "");
    EXPECT_NE(list.err.find("[error]"), std::string::npos);
    EXPECT_NE(list.err.find(".corrupt"), std::string::npos);
    // The very bytes of the damaged file are kept, so whatever it held can still be recovered by
    // hand.
    EXPECT_EQ(ReadAll(data / "prefs.json.corrupt"), "{\"int\":{\"Cash\":");
}

}  // namespace
