#pragma once
// The recorders' tests: each test gets a fresh data folder of its own, removed afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Application.h"
#include "support/TempFolder.h"

namespace ServicesTesting {

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::SetPersistentDataPath(folder); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TestSupport::TempFolder _temp{"services"};
    const std::string folder = _temp.path;
};

}  // namespace ServicesTesting
