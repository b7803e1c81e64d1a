#pragma once
#include <array>
#include <string>
#include <string_view>
#include <type_traits>

namespace Game::UI::Hud {

namespace Detail {
inline std::string ToText(std::string_view s) {
    return std::string(s);
}
inline std::string ToText(const char* s) {
    return std::string(s);
}
inline std::string ToText(const std::string& s) {
    return s;
}
template <class T>
requires std::is_arithmetic_v<T> std::string ToText(T v) {
    return std::to_string(v);
}
}  // namespace Detail

// Fills "{0}", "{1}", ... of a pattern with the arguments' decimal or text forms.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> values{Detail::ToText(args)...};
    std::string out;
    out.reserve(pattern.size() + 32);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9')
                        digits = false;
                    else
                        index = index * 10 + size_t(pattern[k] - '0');
                }
                if (digits && index < sizeof...(Args)) {
                    out += values[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace Game::UI::Hud
