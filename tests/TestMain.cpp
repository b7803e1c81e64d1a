#include <gtest/gtest.h>

#include "engine/platform/EngineLog.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through sinks; keep the console for gtest's own report.
    Engine::EngineLog::SetStderrEnabled(std::getenv("SHELFMATCH_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
