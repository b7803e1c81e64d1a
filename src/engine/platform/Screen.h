#pragma once

namespace Engine {

enum class ScreenOrientation { Portrait, Landscape, AutoRotation };

// The drawable size in pixels, kept current by the backend.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static void SetSize(int width, int height);  // backend use
};

}  // namespace Engine
