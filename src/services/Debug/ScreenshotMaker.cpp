/*
 * Polls the C key in Update and hands the engine a file path stamped with the current time.
 * CurrentFile builds its path from a fresh clock reading, so it matches a shot only within the
 * same second.
 */
#include "services/Debug/ScreenshotMaker.h"

#include <cstdio>

#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/ComponentRegistry.h"

SHELFMATCH_COMPONENT(Game::Services::ScreenshotMaker);

namespace Game::Services {
namespace {
std::string Stamp(const Engine::DateTime& t) {
    char buffer[32];
    // Hyphens stand between the time parts because Windows file names cannot hold colons, as in
    // 2024-03-05_10-00-00.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d_%02d-%02d-%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second());
    return buffer;
}
}  // namespace

void ScreenshotMaker::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::C)) MakeScreenshot();
}

std::string ScreenshotMaker::CurrentFile() const {
    return Engine::Application::persistentDataPath() + _path + Stamp(Engine::DateTime::Now()) + _extension;
}

void ScreenshotMaker::MakeScreenshot() {
    if (Engine::Application::persistentDataPath().empty()) return;  // no data folder to save into
    // The clock is read once, so lastDate and the file name carry the same stamp.
    _date = Stamp(Engine::DateTime::Now());
    Engine::ScreenCapture::CaptureScreenshot(Engine::Application::persistentDataPath() + _path + _date +
                                             _extension);
}

}  // namespace Game::Services
