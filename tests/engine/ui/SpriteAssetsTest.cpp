// Sprites and sheets as resources (release frees them), and the validator's checks of the files the
// renderer and the sprite loaders own: materials, meshes, sprite images and their 9-slice borders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/scene/AssetValidator.h"
#include "engine/ui/PngFile.h"
#include "engine/ui/Sprite.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// Gives each test its own assets folder and an emptied resource cache, so neither files nor cached
// assets pass from one test to the next. previousAssets is read at construction, before SetUp
// changes the path, so that TearDown can put it back.
struct SpriteAssets : ::testing::Test {
    std::string previousAssets = Application::assetsPath();
    // One folder per test: ctest runs the tests of a program in parallel processes.
    std::string dir = ::testing::TempDir() + "/sprite_assets_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();

    void SetUp() override {
        // Files left by an interrupted run would otherwise turn up in the validator's results.
        fs::remove_all(dir);
        Resources::UnloadAll();
        Application::SetAssetsPath(dir);
    }
    void TearDown() override {
        Resources::UnloadAll();
        Application::SetAssetsPath(previousAssets);
        fs::remove_all(dir);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories(fs::path(dir + "/" + relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text can be read as soon
        // as Write returns.
        std::ofstream(dir + "/" + relative, std::ios::trunc) << text;
    }
    void Png(const std::string& relative, int w, int h) {
        fs::create_directories(fs::path(dir + "/" + relative).parent_path());
        // Four bytes per pixel, all 200. The cast comes first so that the product is computed in
        // size_t, not int. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(PngFile::Write(dir + "/" + relative, w, h, std::vector<uint8_t>(size_t(w) * h * 4, 200)));
    }
};
}  // namespace

TEST_F(SpriteAssets, ReleasedSpritesAndSheetsAreFreedAndReadAgain) {
    Png("Icons/Dot.png", 8, 8);
    Png("Sprites/Sheet.png", 16, 16);
    Write("Sprites/Sheet.json",
          R"({"texture": "Sheet.png", "sprites": [{"name": "Star", "rect": [0, 0, 8, 8]}]})");

    auto dot = Sprite::Load("Icons/Dot");
    ASSERT_TRUE(dot);
    // Compares the pointers, so a second sprite with equal contents would fail.
    EXPECT_EQ(Sprite::Load("Icons/Dot"), dot);
    EXPECT_EQ(Resources::Load<Sprite>("Icons/Dot"), dot);  // one cache for both ways in
    std::weak_ptr<Sprite> weakDot = dot;
    // The cache and dot both own the sprite. ReleaseAsset gives up the cache's share and reset the
    // test's, so the weak pointer expires only if nobody else kept one.
    Resources::ReleaseAsset(dot);
    dot.reset();
    EXPECT_TRUE(weakDot.expired());
    // The new size, 4 x 6 in place of 8 x 8, tells a fresh read from a stale cached sprite.
    Png("Icons/Dot.png", 4, 6);  // the next load reads the file again
    EXPECT_EQ(Sprite::Load("Icons/Dot")->size(), glm::vec2(4, 6));

    // A sprite in a sheet is addressed by the sheet's path followed by the sprite's name.
    auto star = Sprite::Load("Sprites/Sheet/Star");
    ASSERT_TRUE(star);
    EXPECT_EQ(SpriteSheet::Load("Sprites/Sheet")->Find("Star"), star.get());
    std::weak_ptr<Sprite> weakStar = star;
    // The shared pointer from Load is a temporary, so after this statement the test itself holds
    // no share in the sheet.
    std::weak_ptr<SpriteSheet> weakSheet = SpriteSheet::Load("Sprites/Sheet");
    star.reset();
    Resources::UnloadAll();
    EXPECT_TRUE(weakStar.expired());
    EXPECT_TRUE(weakSheet.expired());

    // Misses and unsafe paths behave as before.
    EXPECT_EQ(Sprite::Load("Icons/None"), nullptr);
    EXPECT_EQ(Sprite::Load("Sprites/Sheet/None"), nullptr);
    EXPECT_EQ(SpriteSheet::Load("Sprites/None"), nullptr);
    // A missing asset gives null, but a path that climbs out of the assets folder or is absolute
    // throws.
    EXPECT_THROW(Sprite::Load("../Icons/Dot"), std::runtime_error);
    EXPECT_THROW(SpriteSheet::Load("/etc/passwd"), std::runtime_error);
}

TEST_F(SpriteAssets, ValidatorLoadsMaterialsMeshesAndBordersAsTheirTypes) {
    // The well-formed files here have no line in the expected list, so a false alarm about one of
    // them fails the test just as a missed error does.
    Write("Materials/Good.json", R"({"shader": "Unlit", "color": "#FF8800"})");
    Write("Materials/Bad.json", R"({"shader": "Glossy"})");
    Write("Materials/BadColor.json", R"({"color": [1, "red", 0]})");
    Write("Meshes/Good.json", R"({"parts": [{"shape": "box", "size": [1, 2, 3]}]})");
    // Parts are counted from 0, so the teapot is reported as parts[1].
    Write("Meshes/Bad.json", R"({"parts": [{"shape": "box"}, {"shape": "teapot"}]})");
    Png("UI/Button.png", 8, 8);
    Write("UI/Button.json", R"({"border": [2, 2, 2, 2]})");
    Png("UI/Short.png", 8, 8);
    Write("UI/Short.json", R"({"border": [2, 2]})");
    Png("UI/Wide.png", 8, 8);
    // The opposite margins add up to 5 + 5 = 10, more than the 8 pixels of the image.
    Write("UI/Wide.json", R"({"border": [5, 0, 5, 0]})");
    Write("UI/Orphan.json", R"({"border": [1, 1, 1, 1]})");
    // A border file shaped like a data asset is still a sprite's border, not a data asset.
    Png("Icons/Typed.png", 8, 8);
    Write("Icons/Typed.json", R"({"type": "NoSuchAssetType", "border": [1, 1, 1, 1]})");

    std::vector<std::string> lines;
    // Each line starts with the file's full path; cutting off the folder and its slash keeps the
    // expected texts independent of the temporary directory.
    for (auto& p : AssetValidator::CheckFolder(dir)) lines.push_back(p.ToString().substr(dir.size() + 1));
    const std::vector<std::string> expected = {
        "Materials/Bad.json: field 'shader': must be \"Lit\" or \"Unlit\"",
        "Materials/BadColor.json: field 'color': must be \"#RRGGBB[AA]\" or [r, g, b, a]",
        "Meshes/Bad.json: field 'parts[1]': unknown shape 'teapot'",
        "UI/Orphan.json: does not load as a sprite border (it needs a .png of the same name)",
        "UI/Short.json: field 'border': must be [4 numbers]",
        "UI/Wide.json: field 'border': margins are wider than the image",
    };
    // Vector equality also fixes the order of the problems, here sorted by path.
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Application::assetsPath(), dir);
}
