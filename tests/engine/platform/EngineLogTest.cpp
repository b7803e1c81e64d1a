// The log file: the previous run's kept, a cap so long bot runs cannot fill the disk, and a file that
// stops taking lines reported where the log still goes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "PrefsTestSupport.h"
#include "engine/platform/EngineLog.h"

using Engine::EngineLog;
using Engine::LogLevel;
using PrefsTesting::LogCapture;
using PrefsTesting::ReadAll;
using PrefsTesting::TempDir;

namespace {

// The log is shared by the process, so TearDown detaches the file before the folder goes, sets the
// limits to 8 and 16 MiB and turns stderr on again.
struct EngineLogFile : ::testing::Test {
    TempDir dir;
    std::string path = dir / "shelfmatch.log";
    void SetUp() override { EngineLog::SetStderrEnabled(false); }
    void TearDown() override {
        EngineLog::SetFile("");
        EngineLog::SetFileLimits(size_t(8) << 20, size_t(16) << 20);
        EngineLog::SetStderrEnabled(true);
    }
};

TEST_F(EngineLogFile, ThePreviousRunsLogIsKept) {
    EngineLog::SetFile(path);
    EngineLog::Write(LogLevel::Info, "first run");
    EngineLog::SetFile(path);
    EngineLog::Write(LogLevel::Info, "second run");
    // Each SetFile on the same path starts a new run and moves the current file to ".1", replacing
    // the one there, so "first run" is gone by now.
    EngineLog::SetFile(path);
    EngineLog::Write(LogLevel::Info, "third run");
    EngineLog::SetFile("");
    EXPECT_EQ(ReadAll(path), "[info] third run\n");
    EXPECT_EQ(ReadAll(path + ".1"), "[info] second run\n");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"shelfmatch.log", "shelfmatch.log.1"}));
}

TEST_F(EngineLogFile, PastItsCapsTheFileTakesOnlyErrorsThenNothing) {
    EngineLog::SetFileLimits(2000, 4000);
    EngineLog::SetFile(path);
    const std::string line(60, 'x');
    // Each line takes 68 bytes with "[info] " and the newline, so 100 lines would need 6800 and
    // pass the first cap of 2000.
    for (int i = 0; i < 100; ++i) EngineLog::Write(LogLevel::Info, line);
    const size_t soft = ReadAll(path).size();
    // The 200 bytes above the cap leave room for the last line and the notice.
    EXPECT_LE(soft, 2200u);
    EXPECT_NE(ReadAll(path).find("warnings and errors only"), std::string::npos);
    for (int i = 0; i < 10; ++i) EngineLog::Write(LogLevel::Error, "still here " + std::to_string(i));
    EXPECT_NE(ReadAll(path).find("[error] still here 9"), std::string::npos);
    // At 69 bytes each these errors would need 6900 bytes, well past the second cap of 4000.
    for (int i = 0; i < 100; ++i) EngineLog::Write(LogLevel::Error, line);
    const std::string full = ReadAll(path);
    EXPECT_LE(full.size(), 4200u);
    EXPECT_NE(full.find("nothing more is written"), std::string::npos);
    // Past the second cap even an exception is dropped, so the file must stay the same byte for
    // byte.
    EngineLog::Write(LogLevel::Exception, "lost");
    EXPECT_EQ(ReadAll(path), full);
}

TEST_F(EngineLogFile, AFileThatCannotBeOpenedOrWrittenIsReportedOnce) {
    {
        LogCapture log;
        EngineLog::SetFile(dir / "no-such-folder/shelfmatch.log");
        EXPECT_EQ(log.Count(LogLevel::Error, "cannot be opened"), 1);
    }
    // A full disk, by a file size limit (which root cannot bypass): the child reports what it saw.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Each line below takes 38 bytes: two fit in 100, the third does not. With SIGXFSZ ignored
        // the write fails instead of killing the child.
        rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        EngineLog::SetFile(path);
        // The capture must still get all 20 lines after the file has failed.
        for (int i = 0; i < 20; ++i) EngineLog::Write(LogLevel::Info, std::string(30, 'y'));
        ::_exit(log.Count(LogLevel::Error, "cannot be written") == 1 &&
                        log.Count(LogLevel::Error, path) == 1 && log.Count(LogLevel::Info) == 20
                    ? 0
                    : 1);
    }
    int status = 0;
    // The child's checks reach this process only through its exit status.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LE(ReadAll(path).size(), 100u);
}

}  // namespace
