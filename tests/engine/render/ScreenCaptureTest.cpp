/*
 * Runs a headless Runtime with a screenshot requested and a frame count of 2, and checks that the
 * step before the capture frame logs no error while the following Run returns 1 and logs exactly
 * one error naming --screenshot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Runtime.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneManager.h"

using namespace Engine;

namespace {

TEST(ScreenCaptureTest, HeadlessScreenshotRequestFailsClearlyAtItsFrame) {
    std::vector<std::string> errors;
    int sink = EngineLog::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    Application::SetSetting("screenshot", "/tmp/never-written.png");
    Application::SetSetting("frames", "2");
    {
        Runtime rt(std::make_unique<HeadlessBackend>());
        SceneManager::Register("Capture", [](Scene&) {});
        SceneManager::LoadScene("Capture");
        SceneManager::ApplyPendingLoad();
        rt.Step(1.0f / 60.0f);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(rt.Run(2, 1.0f / 60.0f), 1);
    }
    Application::SetSetting("screenshot", "");
    Application::SetSetting("frames", "");
    // The sink writes into the local errors vector by reference, so it must be removed before the
    // ASSERT below can return early and destroy that vector.
    EngineLog::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("--screenshot"), std::string::npos) << errors[0];
    EXPECT_FALSE(ScreenCapture::SavePNG("/tmp/never-written.png"));  // no GL context at all
}

}  // namespace
