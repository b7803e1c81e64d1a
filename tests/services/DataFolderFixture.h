#pragma once
// The recorders' tests: each test gets a fresh data folder of its own, removed afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Application.h"

namespace ServicesTesting {

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "shelfmatch-services-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        folder = tmpl;
        Engine::Application::SetPersistentDataPath(folder);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string folder;
};

}  // namespace ServicesTesting
