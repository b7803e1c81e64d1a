/*
 * Converts colours to and from hex text at 8 bits a channel, so steps finer than 1/255 and values
 * outside 0..1 do not survive a round trip.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int v = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return std::nullopt;
            // The first digit is the high one: "80" becomes 8 * 16 + 0 = 128.
            v = v * 16 + d;
        }
        bytes[i] = uint8_t(v);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHexRGBA() const {
    // Clamps first, then rounds to nearest: 0.5 gives 127.5, which becomes 128 and prints as "80".
    auto to8 = [](float f) { return unsigned(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", to8(r), to8(g), to8(b), to8(a));
    return buf;
}

}  // namespace Engine
