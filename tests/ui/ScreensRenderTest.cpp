// The game's screens drawn over a real level with Mesa's software renderer, compared with reference
// pictures. SHELFMATCH_UPDATE_REFERENCES=1 rewrites the references; the pictures drawn by a run are left
// in a temporary folder named in the failure message.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/GameStartBehaviour.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/PngFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/Domain/GameModel.h"
#include "game/Domain/TickDate.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/ToolModel.h"
#include "publisher/LocalizationManager.h"
#include "publisher/PublisherSettings.h"
#include "ui/Hud/PurchaseTool/PurchaseToolHudMediator.h"
#include "ui/Hud/Settings/SettingsHudMediator.h"
#include "ui/Hud/Shop/ShopHudMediator.h"
#include "ui/HudManager.h"
using namespace Game::Publishing;

namespace fs = std::filesystem;

namespace {

// The runtime opens at this size and ExpectPicture asserts that a captured frame has it, so
// changing either number makes the stored references unusable until they are rewritten.
constexpr int kWidth = 540, kHeight = 1170;
// Ticks are 100 ns units. A fixed start keeps whatever the screens derive from the date equal from
// run to run.
constexpr long long kStartTicks = 638452296000000000LL;  // 2024-03-05 10:00 UTC

// Built from the path of this source file as compiled, so the references sit beside the test and
// an update run writes into the source tree.
const std::string kReferenceDir = (fs::path(__FILE__).parent_path() / "reference").string();

// SetUp gives each test its own runtime, simulated clock, seeded random numbers and data folder. A
// test then brings up a scene through StartAtLevel or LoadPublisherScene, steps frames until the
// screen has settled and ends with ExpectPicture or its own checks. Clock, prefs, scenes and
// localization are process-wide, which is why TearDown has to put them back.
class ScreensRender : public ::testing::Test {
protected:
    void SetUp() override {
        _runtime = RenderTesting::OpenRuntime(kWidth, kHeight);
        // The skip returns from SetUp before any global state is touched, and the test body does
        // not run.
        if (!_runtime) GTEST_SKIP() << "no GL context";
        // Clocks takes ownership on the next line. The raw pointer is kept so that tests can
        // advance the time, and it is valid until TearDown puts the previous source back.
        _clock = new Engine::SimulatedClockSource(kStartTicks, 0, 1000);
        _previousClock = Engine::Clocks::SetSource(std::unique_ptr<Engine::IClockSource>(_clock));
        // The folder is named after the running test, so tests do not see each other's saves.
        // Removing it first also clears what an earlier run left behind.
        _dataDir = RenderTesting::OutputDir() + "/data-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(_dataDir);
        fs::create_directories(_dataDir);
        Engine::Application::SetPersistentDataPath(_dataDir);
        Engine::Random::InitState(4242);
        Engine::Prefs::Open(_dataDir);
        // The reference pictures are the English screens; the languages test draws both.
        Engine::Prefs::SetString("lang", "en");
        // Dropped after "lang" is stored, so an instance made by an earlier test with another
        // language is not reused.
        LocalizationManager::ResetInstance();
    }
    void TearDown() override {
        // gtest calls TearDown even after a skip in SetUp. Without a runtime nothing was replaced,
        // and going on would install the empty _previousClock as the clock source.
        if (!_runtime) return;
        // Scene objects go first, while the runtime they were drawn with is still open; the cached
        // resources and fonts follow once it has closed.
        Engine::SceneManager::UnloadAll();
        _runtime.reset();
        Engine::Resources::UnloadAll();
        Engine::Font::ReleaseAll();  // glyph pages belong to the context that just closed
        Engine::Prefs::Close();
        Engine::Clocks::SetSource(std::move(_previousClock));
        LocalizationManager::ResetInstance();
    }

    // Starts the game the way a returning player would: a saved model is written to the prefs
    // under the game's own key, and the Gameplay scene is loaded afterwards. The save has to come
    // first, because the scene starts within this call.
    void StartAtLevel(int level) {
        Game::Domain::GameModel model;
        model.Level = level;
        model.Cash = 350;
        model.Stars = 24;
        model.IsVibration = true;
        Engine::Prefs::SetString(Game::Domain::GameModel::_gameModelKey, model.ToJson());
        Engine::Prefs::Save();
        Engine::SceneManager::LoadScene("Gameplay");
        Engine::SceneManager::ApplyPendingLoad();
        // 24 steps of 0.1 s make 2.4 s, which leaves a margin past the splash.
        for (int i = 0; i < 24; ++i) _runtime->Step(0.1f);  // the splash screen runs for two seconds
        Frames(2);
    }
    void LoadPublisherScene(const std::string& name) {
        Engine::SceneManager::LoadScene(name);
        Engine::SceneManager::ApplyPendingLoad();
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _runtime->Step(1.0f / 60);
    }
    template <class T>
    T* Get() {
        // Needs an active scene that holds a GameStartBehaviour, so the tests call this after
        // StartAtLevel. The pointer comes from that scene's context; fetch it again after another
        // load.
        auto* entry =
            Engine::SceneManager::ActiveScene()->FindObjectOfType<Game::Core::GameStartBehaviour>(true);
        return entry->Context()->Get<T>();
    }

    // Draws one more frame and compares it with the named reference.
    void ExpectPicture(const std::string& name) {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        // A fatal assertion in here ends this helper, not the calling test, so the tests make it
        // their last statement.
        ASSERT_NE(Engine::UiRenderer::Current(), nullptr);
        // This just registers the buffers; they are filled while the next frame is drawn, so they
        // must stay alive until Frames(1) returns.
        Engine::UiRenderer::Current()->CaptureNextFrame(&pixels, &w, &h);
        Frames(1);
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
        const std::string actual = RenderTesting::OutputDir() + "/" + name + ".png";
        ASSERT_TRUE(Engine::PngFile::Write(actual, w, h, pixels));
        const std::string reference = kReferenceDir + "/" + name + ".png";
        // The variable's presence is what counts: an empty value or "0" also rewrites the
        // reference and returns before any comparison.
        if (std::getenv("SHELFMATCH_UPDATE_REFERENCES")) {
            ASSERT_TRUE(Engine::PngFile::Write(reference, w, h, pixels));
            return;
        }
        ASSERT_TRUE(fs::exists(reference)) << "no reference " << reference << "; drawn: " << actual;
        // Both pictures are read back from PNG files, so they pass through the same encoding and
        // loading before they are compared.
        auto want = Engine::Texture::Load(reference);
        auto got = Engine::Texture::Load(actual);
        ASSERT_TRUE(want && got);
        const auto d = RenderTesting::Compare(*got, *want);
        ASSERT_TRUE(d.sizeMatches);
        // Both limits must hold. They are non-fatal, so a failing run reports the two measures
        // together.
        EXPECT_LT(d.meanAbs, 1.5) << "drawn: " << actual;
        EXPECT_LT(d.changedShare, 0.01) << "drawn: " << actual;
    }

    std::unique_ptr<Engine::Runtime> _runtime;
    Engine::SimulatedClockSource* _clock = nullptr;
    std::unique_ptr<Engine::IClockSource> _previousClock;
    std::string _dataDir;
};

TEST_F(ScreensRender, GameplayBarOverALevel) {
    StartAtLevel(3);
    ExpectPicture("Gameplay");
}

TEST_F(ScreensRender, SettingsOverALevel) {
    StartAtLevel(3);
    Get<Game::UI::HudManager>()->ShowAdditional<Game::UI::Hud::SettingsHudMediator>();
    Frames(20);
    ExpectPicture("Settings");
}

TEST_F(ScreensRender, ShopWithOneProductCoolingDown) {
    StartAtLevel(3);
    // Saved before the shop opens, 570 seconds ahead of the simulated now, so the product is
    // already cooling down when its row is first shown.
    Game::Domain::TickDate::SaveDate("coinsSmallscenarioDate",
                                     Engine::DateTime::Now().AddSeconds(9 * 60 + 30));
    Get<Game::UI::HudManager>()->ShowAdditional<Game::UI::Hud::ShopHudMediator>();
    Frames(20);
    ExpectPicture("ShopCooldown");
}

TEST_F(ScreensRender, LevelCompleteWithAPremiumGood) {
    StartAtLevel(5);  // every fifth level offers a premium good
    Get<Game::Gameplay::LevelManager>()->Model.Stars = 27;
    Get<Game::Gameplay::LevelManager>()->FireGoodsOver();
    // 32 steps of 0.1 s make 3.2 s, just past the button's delay.
    for (int i = 0; i < 32; ++i) _runtime->Step(0.1f);  // the next button shows after three seconds
    ExpectPicture("LevelCompletePremium");
}

TEST_F(ScreensRender, TimeUp) {
    StartAtLevel(3);
    const double seconds = Get<Game::Gameplay::LevelManager>()->Model.Time.TotalSeconds();
    // The level's time passes in one jump of the clock instead of thousands of frames; the half
    // second of frames after it lets the game react and show the screen.
    _clock->Advance(seconds);
    Frames(30);
    ExpectPicture("TimeUp");
}

// What a label shows once rich-text tags, numbers, signs and spaces are taken away.
std::string Words(const std::string& text) {
    std::string out;
    bool inTag = false;
    for (char ch : text) {
        // std::isalpha is undefined for negative values, which a plain char can hold for UTF-8
        // bytes.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '<') inTag = true;
        if (inTag) {
            if (c == '>') inTag = false;
            continue;
        }
        // Bytes from 0x80 up are kept, so multi-byte characters survive whole: "<b>9min 30sec</b>"
        // becomes "minsec", while Chinese text stays as it is. Non-ASCII punctuation is kept too
        // and counts as non-Latin in the language check.
        if (c < 0x80 && !std::isalpha(c)) continue;
        out += ch;
    }
    return out;
}

// Every screen of the game in Chinese and in English: each visible label speaks the chosen language
// only and its laid-out text fits its rectangle. SHELFMATCH_SCREENSHOTS=DIR also writes the pictures
// (docs/screenshots holds them).
TEST_F(ScreensRender, EveryScreenInBothLanguagesSpeaksItAndFitsItsBoxes) {
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    // A function rather than a stored pointer, because each screen loads a new scene with its own
    // HudManager.
    auto hud = [this] { return Get<Game::UI::HudManager>(); };
    const std::vector<Screen> screens = {
        {"health",
         [this] {
             Engine::Application::SetSetting("channel", "vivo");
             PublisherSettings::Reload();
             LoadPublisherScene("health");
         }},
        {"start-privacy", [this] { LoadPublisherScene("Start"); }},
        {"start",
         [this] {
             LoadPublisherScene("Start");
             Engine::SceneManager::ActiveScene()->Find("Canvas/PrivacyPanel")->SetActive(false);
         }},
        {"start-policy",
         [this] {
             LoadPublisherScene("Start");
             Engine::SceneManager::ActiveScene()->Find("Canvas/PrivacyPolicyWindow")->SetActive(true);
         }},
        {"start-shop",
         [this] {
             LoadPublisherScene("Start");
             Engine::SceneManager::ActiveScene()->Find("Canvas/PrivacyPanel")->SetActive(false);
             Engine::SceneManager::ActiveScene()->Find("Canvas/ShopPanel")->SetActive(true);
         }},
        {"splash",
         [this] {
             // StartAtLevel would step past the splash, so the save is written here. 20 frames
             // plus the 1.2 s of settling below come to about 1.5 s, still inside the two-second
             // splash.
             Engine::Prefs::SetString(Game::Domain::GameModel::_gameModelKey,
                                      R"({"Level":3,"IsVibration":true})");
             Engine::SceneManager::LoadScene("Gameplay");
             Engine::SceneManager::ApplyPendingLoad();
             Frames(20);
         }},
        {"tutorial", [this] { StartAtLevel(0); }},
        {"gameplay", [this] { StartAtLevel(3); }},
        {"settings",
         [this, hud] {
             StartAtLevel(3);
             hud()->ShowAdditional<Game::UI::Hud::SettingsHudMediator>();
         }},
        {"shop",
         [this, hud] {
             StartAtLevel(3);
             // 4170 seconds ahead, so this countdown is over an hour long, unlike the one in the
             // reference picture.
             Game::Domain::TickDate::SaveDate("coinsSmallscenarioDate",
                                              Engine::DateTime::Now().AddSeconds(3600 + 9 * 60 + 30));
             hud()->ShowAdditional<Game::UI::Hud::ShopHudMediator>();
         }},
        {"purchase-tool",
         [this, hud] {
             StartAtLevel(3);
             auto* hint = Get<Game::Gameplay::LevelManager>()->ToolsMap.at(Game::Config::ToolType::Hint);
             hud()->ShowAdditional<Game::UI::Hud::PurchaseToolHudMediator>(hint);
         }},
        {"time-up",
         [this] {
             StartAtLevel(3);
             // No frames are stepped here; the settling steps after open() let the game notice
             // that the time is up.
             _clock->Advance(Get<Game::Gameplay::LevelManager>()->Model.Time.TotalSeconds());
         }},
        {"level-complete",
         [this] {
             StartAtLevel(4);
             Get<Game::Gameplay::LevelManager>()->FireGoodsOver();
         }},
        {"level-complete-premium",
         [this] {
             StartAtLevel(5);
             Get<Game::Gameplay::LevelManager>()->FireGoodsOver();
         }},
    };
    const char* out = std::getenv("SHELFMATCH_SCREENSHOTS");
    for (const char* lang : {"zh", "en"}) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " " + lang);
            // Each screen starts from an empty channel and empty prefs, so the health entry's
            // channel and earlier saves do not leak into the next one. The language must be stored
            // after DeleteAll, which would erase it.
            Engine::Application::SetSetting("channel", "");
            PublisherSettings::Reload();
            Engine::Prefs::DeleteAll();
            Engine::Prefs::SetString("lang", lang);
            LocalizationManager::ResetInstance();
            screen.open();
            // The notice resets the language at every start, as it should; the picture shows both.
            LocalizationManager::GetInstance().setLang(lang);
            for (int i = 0; i < 12; ++i) _runtime->Step(0.1f);  // screens settle, the premium reward shows
            const bool english = std::string(lang) == "en";
            int labels = 0;
            Engine::SceneManager::ActiveScene()->ForEachObject([&](Engine::SceneObject& o) {
                auto* text = o.GetComponent<Engine::Text>();
                if (!text || !o.activeInHierarchy() || o.name() == "DeviceID" || o.name() == "BuildInfo")
                    return;
                // The rights holder's name is a deployment setting, shown as it is written.
                const bool name = o.name() == "Agency";
                const std::string words = Words(text->text());
                // Labels made up of digits and signs alone skip the fit check as well as the
                // language check.
                if (words.empty()) return;
                ++labels;
                bool latin = false, other = false;
                // Sets one flag per byte: "OWNED" sets latin alone, while a label mixing both
                // scripts sets both flags and fails in either language.
                for (char ch : words) (static_cast<unsigned char>(ch) < 0x80 ? latin : other) = true;
                if (!name)
                    EXPECT_FALSE(english ? other : latin) << o.Path() << " shows \"" << text->text() << "\"";
                auto* rect = o.GetComponent<Engine::RectTransform>();
                const glm::vec2 size = rect->rect().size, drawn = text->renderedSize();
                // Two units of slack are allowed in each direction.
                EXPECT_LE(drawn.x, size.x + 2)
                    << o.Path() << " \"" << text->text() << "\" is wider than its box";
                EXPECT_LE(drawn.y, size.y + 2)
                    << o.Path() << " \"" << text->text() << "\" is taller than its box";
            });
            // Without this, a screen that failed to show any label would pass with nothing
            // checked.
            EXPECT_GT(labels, 0);
            if (out) {
                std::vector<uint8_t> pixels;
                int w = 0, h = 0;
                Engine::UiRenderer::Current()->CaptureNextFrame(&pixels, &w, &h);
                Frames(1);
                Engine::PngFile::Write(std::string(out) + "/" + screen.name + "-" + lang + ".png", w, h,
                                       pixels);
            }
        }
    }
    // TearDown does not touch the channel, so the test itself leaves it empty for whatever runs
    // next in the process.
    Engine::Application::SetSetting("channel", "");
    PublisherSettings::Reload();
}

}  // namespace
