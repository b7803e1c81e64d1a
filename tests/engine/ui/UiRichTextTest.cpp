/*
 * Checks how rich text markup is split into spans. A table of inputs is compared with a compact
 * printed form of the spans, a further test goes one step past the nesting limit, and a random one
 * glues tag fragments together. The last relies on span text being a view into the input string,
 * so the input has to outlive the spans that are read.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace Engine;

namespace {
// Spans in a compact form: "text" plain, "#RRGGBBAA:text" coloured, "[Name/index]" sprite.
std::string Describe(std::string_view input) {
    // The spans are printed while the input is still alive, as their text points into it.
    std::vector<RichSpan> spans;
    RichText::Parse(input, spans);
    std::string out;
    for (auto& s : spans) {
        if (!out.empty()) out += '|';
        // A colour around a sprite is not printed: a sprite followed by " 100" inside a green tag
        // gives a bare bracket form, then the coloured text.
        if (s.kind == RichSpan::Kind::Sprite) {
            out += "[" + std::string(s.spriteName) + "/" + std::to_string(s.spriteIndex) + "]";
        } else {
            if (s.hasColor) out += "#" + s.color.ToHexRGBA() + ":";
            out += s.text;
        }
    }
    return out;
}
}  // namespace

TEST(UiRichText, ParsesTagsAndKeepsEverythingElseAsText) {
    struct Case {
        const char* input;
        const char* spans;
    };
    // Six colour digits get FF as alpha, a sprite without an index reports -1, and one with only
    // an index has an empty name, printed as "[/2]".
    const Case cases[] = {
        {"plain 文字", "plain 文字"},
        {"<color=#00FF00FF>100</color> left", "#00FF00FF:100| left"},
        {"<color=#ff0000>red</color>", "#FF0000FF:red"},
        // Nested colours: the inner one wins until it closes, then the outer resumes.
        {"<color=#FF0000FF>a<color=#0000FFFF>b</color>c</color>", "#FF0000FF:a|#0000FFFF:b|#FF0000FF:c"},
        // An unclosed colour runs to the end; a stray close is ordinary text.
        {"<color=#FFFFFF80>fade", "#FFFFFF80:fade"},
        {"a</color>b", "a</color>b"},
        // Malformed colours and unknown tags stay visible as typed.
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<color=red>x</color>", "<color=red>x</color>"},
        {"<b>bold</b> 1 < 2 > 0", "<b>bold</b> 1 < 2 > 0"},
        {"<color=#FF0000FF", "<color=#FF0000FF"},
        {"<", "<"},
        {"<>", "<>"},
        // Inline sprites in every accepted spelling.
        {"<sprite=\"StarIcon\" index=0> 3", "[StarIcon/0]| 3"},
        {"<sprite=TimerIcon>", "[TimerIcon/-1]"},
        {"<sprite name=\"CashIcon\">", "[CashIcon/-1]"},
        {"<sprite index=2>", "[/2]"},
        {"<color=#00FF00FF><sprite=\"CashIcon\" index=0> 100</color>", "[CashIcon/0]|#00FF00FF: 100"},
        // Broken sprite tags are text.
        {"<sprite=\"StarIcon index=0>", "<sprite=\"StarIcon index=0>"},
        {"<sprite>", "<sprite>"},
        {"<sprite index=x>", "<sprite index=x>"},
        {"<sprite=\"A\" size=3>", "<sprite=\"A\" size=3>"},
        {"<spriteX=\"A\">", "<spriteX=\"A\">"},
        {"", ""},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    for (const Case& c : cases) EXPECT_EQ(Describe(c.input), c.spans) << "input: " << c.input;
}

TEST(UiRichText, DeepNestingBeyondTheLimitShowsTheExtraTagsAsText) {
    std::string s;
    // One tag more than the limit. The last one stays as typed and joins the "x" in a single span,
    // which still carries the colour of the deepest accepted tag.
    for (int i = 0; i < RichText::kMaxColorDepth + 1; ++i) s += "<color=#112233FF>";
    s += "x";
    std::vector<RichSpan> spans;
    RichText::Parse(s, spans);
    // Must stop the test when it fails, since back() on an empty vector is undefined.
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(spans.back().text, "<color=#112233FF>x");
    EXPECT_TRUE(spans.back().hasColor);
}

TEST(UiRichText, RandomTagSoupNeverCrashesAndKeepsTheTextInOrder) {
    // Whole tags, torn pieces of tags and a UTF-8 sequence cut short, so that joining them gives
    // both valid and broken markup.
    const std::vector<std::string> pieces = {"<color=#FF0000FF>",
                                             "</color>",
                                             "<sprite=\"StarIcon\" index=0>",
                                             "<",
                                             ">",
                                             "\"",
                                             "=",
                                             "color",
                                             "sprite",
                                             "#",
                                             "ab",
                                             "中",
                                             " ",
                                             "\xE4\xB8",
                                             "index=",
                                             "</",
                                             "<color=#"};
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // Reused across rounds on purpose: Parse has to drop the old spans, which would point into a
    // string that is already gone.
    std::vector<RichSpan> spans;
    for (int round = 0; round < 3000; ++round) {
        std::string s;
        // Between 0 and 11 pieces, so the empty input turns up too.
        for (int k = int(rng() % 12); k > 0; --k) s += pieces[rng() % pieces.size()];
        RichText::Parse(s, spans);
        // Spans point into the input, in order, without overlapping.
        const char* cursor = s.data();
        for (auto& sp : spans) {
            // Gaps are allowed, since consumed tags lie between spans. Sprite spans are checked as
            // well, so they too need a text view inside the input and not a null one.
            ASSERT_GE(sp.text.data(), cursor) << s;
            ASSERT_LE(sp.text.data() + sp.text.size(), s.data() + s.size()) << s;
            cursor = sp.text.data() + sp.text.size();
        }
    }
}
