/*
 * Checks Device, Haptics and Audio by what they return, write to disk and log, with no browser,
 * vibration motor or sound card in play. Headless mode turns outward actions into log lines or
 * counters, and SDL's dummy driver takes the place of real sound output. The settings behind these
 * classes are shared by the whole process, so the tests save them first and put them back at the
 * end, through AppFacts, the audio fixture or by hand.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>

#include "engine/platform/Application.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsTestSupport.h"

using Engine::Application;
using Engine::Audio;
using Engine::Device;
using Engine::Haptics;
using Engine::LogLevel;
using PrefsTesting::LogCapture;
using PrefsTesting::ReadAll;
using PrefsTesting::TempDir;
using PrefsTesting::WriteAll;

namespace {

// Restores the application facts a test changes.
struct AppFacts {
    // Takes its snapshot on construction, so it has to be declared before the first Set call of a
    // test.
    AppFacts()
        : headless(Application::isHeadless()),
          data(Application::persistentDataPath()),
          assets(Application::assetsPath()) {}
    // Also runs when a failed ASSERT returns early, so the changed values do not leak into later
    // tests.
    ~AppFacts() {
        Application::SetHeadless(headless);
        Application::SetPersistentDataPath(data);
        Application::SetAssetsPath(assets);
    }
    bool headless;
    std::string data, assets;
};

TEST(DeviceTest, OnlyWebPagesOpen) {
    AppFacts facts;
    Application::SetHeadless(true);
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/privacy?lang=en#top", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"mailto:a@b.c", false},
        {"https://", false},
        {"https:///path", false},
        {"example.com", false},
        {"", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture for each address, so the expected count of 1 covers this call alone.
        LogCapture log;
        EXPECT_EQ(Device::OpenURL(c.url), c.opens);
        if (c.opens) {
            EXPECT_EQ(log.Count(LogLevel::Info, std::string("OpenURL: ") + c.url), 1)
                << "headless logs instead";
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning, "OpenURL refused"), 1);
        }
    }
}

TEST(DeviceTest, TheDeviceIdentifierIsMadeOnceAndKept) {
    AppFacts facts;
    TempDir a, b;
    Application::SetPersistentDataPath(a.path);
    const std::string id = Device::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The file holds the 32 hex digits and a newline, and the second call below must give the same
    // digits back.
    EXPECT_EQ(ReadAll(a / "device-id"), id + "\n");
    EXPECT_EQ(Device::deviceUniqueIdentifier(), id);

    // Another data folder (another install) has its own; a file written earlier is read, not replaced.
    WriteAll(b / "device-id", "0123456789abcdef0123456789abcdef\n");
    // The identifier has to follow the data path; a value remembered from folder a would fail
    // here.
    Application::SetPersistentDataPath(b.path);
    EXPECT_EQ(Device::deviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");

    // Wiping the preferences store does not change it.
    Engine::Prefs::Open(a.path);
    // The store is opened in the folder that also holds device-id, so a wipe that cleared the
    // folder instead of the entries would show.
    Engine::Prefs::DeleteAll();
    Engine::Prefs::Close();
    EXPECT_EQ(ReadAll(a / "device-id"), id + "\n");

    TempDir c;
    // Malformed content is not returned as an identifier: a fresh one is made, written over it and
    // warned about once.
    WriteAll(c / "device-id", "not an id");
    Application::SetPersistentDataPath(c.path);
    LogCapture log;
    const std::string fresh = Device::deviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    EXPECT_EQ(ReadAll(c / "device-id"), fresh + "\n");
    EXPECT_EQ(log.Count(LogLevel::Warning, "malformed"), 1);
}

TEST(DeviceTest, OrientationSettingIsKept) {
    // AppFacts does not cover the orientation, so it is saved here and put back by hand below.
    const auto before = Device::orientation();
    Device::SetOrientation(Engine::ScreenOrientation::AutoRotation);
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::AutoRotation);
    Device::SetOrientation(Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Device::orientation(), Engine::ScreenOrientation::Portrait);
    Device::SetOrientation(before);
    EXPECT_FALSE(Device::platformName().empty());
    EXPECT_FALSE(Device::deviceModel().empty());
}

TEST(DeviceTest, HeadlessVibrationIsCountedNotPlayed) {
    AppFacts facts;
    Application::SetHeadless(true);
    Haptics::ResetCounters();
    LogCapture log;
    Haptics::Vibrate(40);
    // Of the calls 40, 0 and 25 only two count as requests, and the last duration ends as 25.
    Haptics::Vibrate(0);  // nothing to do
    Haptics::Vibrate(25);
    EXPECT_EQ(Haptics::requestCount(), 2);
    EXPECT_EQ(Haptics::lastDurationMs(), 25);
    EXPECT_FALSE(Haptics::isAvailable());
    EXPECT_TRUE(log.lines.empty());
}

// A short mono 16-bit PCM WAV of silence.
std::string SilentWav(int samples) {
    // Writes the low byte first, as RIFF requires, whatever the byte order of the host: 22050 is
    // 0x5622 and becomes 22 56 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // Two bytes for each sample: 22050 samples give 44100 data bytes, one second of sound.
    const uint32_t dataBytes = uint32_t(samples) * 2;
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make the 36. The byte rate 44100 is 22050 frames of 2 bytes.
    return "RIFF" + u32(36 + dataBytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) +
           u32(44100) + u16(2) + u16(16) + "data" + u32(dataBytes) + std::string(dataBytes, '\0');
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied at once, because the setenv below may invalidate the pointer from getenv.
        // hadDriver tells an unset variable from an empty one, so TearDown can restore either.
        savedDriver = driver ? driver : "";
        hadDriver = driver != nullptr;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(assets / "Audio");
        WriteAll(assets / "Audio/Theme.wav", SilentWav(22050));
        // Can be found by name but not decoded, which is a different failure from a missing file.
        WriteAll(assets / "Audio/Broken.ogg", "OggS but not really");
        Application::SetAssetsPath(assets.path);
    }
    void TearDown() override {
        // Closed before the driver variable is restored, so the next test opens the device under
        // its own setting.
        Audio::Close();
        Audio::SetMasterVolume(1.0f);
        if (hadDriver)
            ::setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }
    // Constructed before SetUp changes the assets path, and destroyed after the temporary folder.
    AppFacts facts;
    TempDir assets;
    std::string savedDriver;
    bool hadDriver = false;
};

TEST_F(AudioTest, MusicLoopsStopsAndFollowsTheMasterVolume) {
    Audio::SetMasterVolume(0.25f);  // set before the device opens
    // The name has no extension, so Theme.wav must be found from it; playing also opens the
    // device.
    ASSERT_TRUE(Audio::PlayMusic("Audio/Theme"));
    EXPECT_TRUE(Audio::isOpen());
    EXPECT_TRUE(Audio::isMusicPlaying());
    EXPECT_EQ(Audio::currentMusic(), "Audio/Theme");
    EXPECT_NEAR(Audio::effectiveMusicVolume(), 0.25f, 0.01f);

    // Values are clamped to 0..1. NaN needs its own case, as it compares false with both bounds
    // and would slip through a plain clamp; it counts as 0.
    const std::pair<float, float> volumes[] = {
        {0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (auto [given, kept] : volumes) {
        Audio::SetMasterVolume(given);
        EXPECT_FLOAT_EQ(Audio::masterVolume(), kept);
        EXPECT_NEAR(Audio::effectiveMusicVolume(), kept, 0.01f);
    }
    // The loop has left the master volume at 0, and the sound is still accepted.
    EXPECT_TRUE(Audio::PlaySound("Audio/Theme.wav", 0.5f));

    Audio::StopMusic();
    EXPECT_FALSE(Audio::isMusicPlaying());
    EXPECT_EQ(Audio::currentMusic(), "");
}

TEST_F(AudioTest, MissingOrBrokenFilesAreWarnedAbout) {
    LogCapture log;
    EXPECT_FALSE(Audio::PlayMusic("Audio/Nothing"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Audio/Nothing"), 1);
    EXPECT_FALSE(Audio::PlayMusic("Audio/Broken"));
    // The warning names the file with its extension, since here the lookup succeeded and the
    // decoding failed.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Broken.ogg"), 1);
    EXPECT_FALSE(Audio::isMusicPlaying());
    EXPECT_FALSE(Audio::PlaySound("Audio/Nothing"));
}

TEST_F(AudioTest, WithoutADeviceTheGameRunsSilent) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(Audio::PlayMusic("Audio/Theme"));
    EXPECT_FALSE(Audio::PlaySound("Audio/Theme"));
    Audio::SetMasterVolume(0.5f);
    Audio::StopMusic();
    EXPECT_FALSE(Audio::isOpen());
    // The volume is kept without a device, just as it is when set before one opens.
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "running silent"), 1) << "one warning, not one per call";
}

}  // namespace
