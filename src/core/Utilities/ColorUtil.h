#pragma once
#include <string>

#include "engine/render/Color.h"

namespace Game::Core {

class ColorUtil {
public:
    // "<color=#RRGGBBAA>text</color>" for the rich-text labels; channels are clamped to 0..1.
    static std::string ColorString(const std::string& text, const Engine::Color& color);
};

}  // namespace Game::Core
