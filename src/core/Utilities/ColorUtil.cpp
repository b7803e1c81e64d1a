/*
 * Wraps text in a rich-text color tag, converting each float channel to two hex digits.
 */
#include "core/Utilities/ColorUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game::Core {
namespace {
int Byte(float channel) {
    // Rounds to nearest: 0.5 becomes 127.5, then 128, printed as 80.
    return int(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::string ColorUtil::ColorString(const std::string& text, const Engine::Color& color) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b),
                  Byte(color.a));
    return std::string("<color=#") + hex + ">" + text + "</color>";
}

}  // namespace Game::Core
