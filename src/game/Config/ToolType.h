#pragma once
#include <string>

namespace Game::Config {

enum class ToolType { None = 0, Hint = 1 };

// The member name ("None", "Hint"); a value outside the enumeration reads as its decimal number.
inline std::string ToString(ToolType type) {
    switch (type) {
        case ToolType::None:
            return "None";
        case ToolType::Hint:
            return "Hint";
    }
    return std::to_string(int(type));
}

}  // namespace Game::Config
