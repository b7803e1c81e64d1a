#pragma once
#include <string>

namespace Engine {

// Pictures of the screen as PNG files.
class ScreenCapture {
public:
    // Reads the back buffer as it is now (call after drawing, before the frame is presented) and writes it
    // to `path`. Returns false, logging the reason, without a GL context or when the file cannot be written.
    static bool SavePNG(const std::string& path);
    // Saves the current frame once all of its drawing is done (the renderer and the UI); the usual call
    // from game code, which runs before drawing.
    static void CaptureScreenshot(const std::string& path);
};

}  // namespace Engine
