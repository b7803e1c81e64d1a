/*
 * Small text formatter for labels with numbered placeholders. Format makes a fresh string and
 * hands the work to FormatInto, which scans the pattern once and calls AppendArg for each valid
 * placeholder. Text that is no valid placeholder is copied unchanged, so a bad pattern shows up in
 * the label and raises no error.
 */
#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace Game::UI::Hud {

namespace Detail {
inline void Append(std::string& out, std::string_view s) {
    out.append(s);
}
inline void Append(std::string& out, const char* s) {
    out.append(s);
}
inline void Append(std::string& out, const std::string& s) {
    out.append(s);
}
template <class T>
requires std::is_arithmetic_v<T>
void Append(std::string& out, T v) {
    // 32 characters hold any 64-bit integer and the shortest form of a double. Floats get no fixed
    // decimals: 2.5f gives "2.5" and 3.0f gives "3". If the conversion fails, nothing is appended.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec == std::errc()) out.append(buf, end);
}
// Picks an argument by a run-time index by dropping the first one and counting down: index 1 of
// (a, b) becomes index 0 of (b).
template <class Arg, class... Rest>
void AppendArg(std::string& out, size_t index, const Arg& arg, const Rest&... rest) {
    if (index == 0)
        Append(out, arg);
    else if constexpr (sizeof...(Rest) > 0)
        AppendArg(out, index - 1, rest...);
}
}  // namespace Detail

// Fills "{0}", "{1}", ... of a pattern with the arguments' decimal or text forms, into `out`.
// Labels that redraw every second keep one buffer each, so steady play does not allocate.
template <class... Args>
void FormatInto(std::string& out, std::string_view pattern, const Args&... args) {
    // The pattern and arguments must not point into `out`, since it is emptied before they are
    // read.
    out.clear();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            // An unclosed brace or an empty "{}" is not a placeholder and is copied as it stands.
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9')
                        digits = false;
                    else
                        index = index * 10 + size_t(pattern[k] - '0');
                }
                // With two arguments "{1}" is replaced, while "{2}" and "{x}" stay in the text.
                if (digits && index < sizeof...(Args)) {
                    // AppendArg needs at least one argument, so the call must not be compiled for
                    // an empty list.
                    if constexpr (sizeof...(Args) > 0) Detail::AppendArg(out, index, args...);
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string out;
    out.reserve(pattern.size() + 32);
    FormatInto(out, pattern, args...);
    return out;
}

}  // namespace Game::UI::Hud
