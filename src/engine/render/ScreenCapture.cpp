/*
 * Reads the window's back buffer into PNG files, either on request from game code or once for a
 * run started with --screenshot. CaptureScreenshot only stores a path in g_pending; the registered
 * system picks it up in Render, after the drawing systems, and saves through SavePNG. On a
 * headless backend the same requests end in EndOfFrame, which logs them instead of writing a
 * picture.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameProbe.h"
#include "engine/render/PngCodec.h"

namespace Engine {

bool ScreenCapture::SavePNG(const std::string& path) {
    if (!SDL_GL_GetCurrentContext()) {
        EngineLog::Write(LogLevel::Error,
                         "screen capture: no picture to save to " + path + " (nothing is drawn)");
        return false;
    }
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return false;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    // Framebuffer 0 is the window's own; without this bind the read would come from whatever
    // target was last bound for reading. The earlier binding is not restored.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom-up; the screen is opaque whatever alpha the drawing left behind.
    std::vector<uint8_t> rows(px.size());
    // With h = 3, output row 0 copies GL row 2, row 1 copies row 1 and row 2 copies row 0.
    for (int y = 0; y < h; ++y) {
        uint8_t* dst = rows.data() + size_t(y) * w * 4;
        std::memcpy(dst, px.data() + size_t(h - 1 - y) * w * 4, size_t(w) * 4);
        for (int x = 0; x < w; ++x) dst[x * 4 + 3] = 255;
    }
    const bool ok = PngCodec::Write(path, w, h, rows.data());
    if (!ok) EngineLog::Write(LogLevel::Error, "screen capture: cannot write " + path);
    return ok;
}

namespace {
std::string g_pending;

// Runs after every drawing system (renderer 100, UI 200), before the frame is presented, so the back
// buffer holds the finished picture. Also serves --screenshot PATH with --frames N.
class ScreenCaptureSystem final : public RuntimeSystem {
public:
    explicit ScreenCaptureSystem(Runtime& rt) : _runtime(rt) {
        _path = Application::Setting("screenshot");
        // Text that is not a number makes atol return 0, which the next line turns into frame 1,
        // as it does a negative count.
        _frame = std::atol(Application::Setting("frames", "1").c_str());
        if (_frame <= 0) _frame = 1;
    }
    void Render(Scene&) override {
        if (!g_pending.empty()) {
            SavePNGAndLog(g_pending);
            // Cleared whether or not the save worked, so a path that cannot be written is tried
            // once and not on each frame.
            g_pending.clear();
        }
        if (_path.empty() || _saved) return;
        // A run that ends before frame N (the bot's --levels, a closed window) still leaves the
        // last frame it drew, rather than no picture at all.
        const bool early = Application::isQuitRequested();
        if (_runtime.frames() == _frame || early) {
            // Set before saving, so a failed attempt is not repeated on later frames. Failure
            // quits with 1 even when a quit was already requested; success then leaves that
            // earlier request as it was.
            _saved = true;
            bool ok = SavePNGAndLog(_path);
            if (!ok)
                Application::Quit(1);
            else if (!early)
                Application::Quit(0);
        }
    }
    // Must stay true in exactly the cases where Render would save; change the two conditions
    // together.
    bool NeedsFrameDrawn() const override {
        return !g_pending.empty() ||
               (!_path.empty() && !_saved && (_runtime.frames() == _frame || Application::isQuitRequested()));
    }
    void EndOfFrame(Scene& scene) override {
        if (!_runtime.backend().IsHeadless()) {
            FrameProbe::AfterPresent(scene);
            return;
        }
        if (!g_pending.empty()) {
            EngineLog::Write(LogLevel::Warning,
                             "screen capture: nothing is drawn headless; " + g_pending + " not written");
            g_pending.clear();
        }
        if (!_path.empty() && _runtime.frames() == _frame) {
            EngineLog::Write(LogLevel::Error,
                             "screen capture: --screenshot needs a window (nothing is drawn "
                             "with --headless); try SDL_VIDEODRIVER=offscreen instead");
            Application::Quit(1);
        }
    }

private:
    static bool SavePNGAndLog(const std::string& path) {
        bool ok = ScreenCapture::SavePNG(path);
        if (ok) EngineLog::Write(LogLevel::Info, "screen capture: saved " + path);
        return ok;
    }
    Runtime& _runtime;
    std::string _path;
    long _frame = 1;
    bool _saved = false;
};

const bool registered = [] {
    Runtime::RegisterSystem("ScreenCapture",
                            [](Runtime& rt) { return std::make_unique<ScreenCaptureSystem>(rt); });
    return true;
}();
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    // There is one slot: a second request before the next Render replaces the first, and an empty
    // path counts as no request.
    g_pending = path;
}

}  // namespace Engine
