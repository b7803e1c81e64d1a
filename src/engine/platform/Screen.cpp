/*
 * Keeps the drawable size and orientation in process-wide variables that start as a portrait 1080
 * by 2340 screen and change only through the two setters.
 */
#include "engine/platform/Screen.h"

namespace Engine {
namespace {
int g_w = 1080, g_h = 2340;
ScreenOrientation g_orientation = ScreenOrientation::Portrait;
}  // namespace
int Screen::width() {
    return g_w;
}
int Screen::height() {
    return g_h;
}
float Screen::dpi() {
    return 160.0f;
}
ScreenOrientation Screen::orientation() {
    return g_orientation;
}
void Screen::SetOrientation(ScreenOrientation o) {
    g_orientation = o;
}
void Screen::SetSize(int w, int h) {
    // Zero and negative sizes become 1, so callers can divide by either one.
    g_w = w > 0 ? w : 1;
    g_h = h > 0 ? h : 1;
}
}  // namespace Engine
