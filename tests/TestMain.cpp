#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "CompositionRoot.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"

namespace {

namespace fs = std::filesystem;

// Every test gets a fresh data folder, removed after it; everything a test program or the game processes it
// starts write to the temporary folder (TMPDIR, XDG_DATA_HOME) lands under one folder removed at exit.
class DataFolderPerTest : public ::testing::EmptyTestEventListener {
public:
    explicit DataFolderPerTest(fs::path root) : _root(std::move(root)) {}

    void OnTestStart(const ::testing::TestInfo& info) override {
        _current = _root / (std::string("data-") + std::to_string(++_count));
        fs::create_directories(_current);
        Engine::Application::SetPersistentDataPath(_current.string());
        (void)info;
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ec;
        fs::remove_all(_current, ec);
    }

private:
    fs::path _root;
    fs::path _current;
    int _count = 0;
};

fs::path MakeRoot() {
    std::string tmpl = (fs::temp_directory_path() / "shelfmatch-tests-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::perror("cannot create the tests' temporary folder");
        std::exit(1);
    }
    return tmpl;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    App::ComposeGame();
    // Tests read the log through sinks; keep the console for gtest's own report.
    Engine::EngineLog::SetStderrEnabled(std::getenv("SHELFMATCH_TEST_LOG") != nullptr);
    const fs::path root = MakeRoot();
    ::setenv("TMPDIR", root.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DataFolderPerTest(root));
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(root, ec);
    return result;
}
