#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace Engine {

// One piece of a label's rich text: plain text in one colour, or an inline sprite.
struct RichSpan {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string_view text;        // Text: the characters (tags removed); Sprite: the whole tag
    bool hasColor = false;        // Text: inside a colour tag
    Color color;                  // Text: the innermost colour tag's colour
    std::string_view spriteName;  // Sprite: the quoted or bare name; empty when only an index is given
    int spriteIndex = -1;         // Sprite: index=N, or -1
};

// Parses the markup labels understand:
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   (nestable; an unclosed tag colours to the end)
//   <sprite="Name" index=0>, <sprite=Name>, <sprite name="Name">, <sprite index=3>
// Anything else, including a misspelt or unfinished tag, a bad colour or a stray </color>, is kept as
// plain text, so a broken string shows up on screen instead of vanishing. Views point into `text`.
// Fills `out` (cleared first) so a caller can reuse its storage.
class RichText {
public:
    static void Parse(std::string_view text, std::vector<RichSpan>& out);
    // The text with every recognised tag removed (sprites dropped): what the label reads as.
    static std::string StripTags(std::string_view text);
    static constexpr int kMaxColorDepth = 16;
};

}  // namespace Engine
