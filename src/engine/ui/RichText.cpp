/*
 * Splits label markup into spans that view the caller's text. Parse walks the string once and
 * offers each '<' to the tag readers, which return the length of a complete tag or 0. An accepted
 * tag first closes the run of plain text before it, then changes the colour stack or adds a sprite
 * span; a rejected one stays in the current run. The spans are valid only while the source text
 * lives.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <string>

namespace Engine {
namespace {

// The prefix must be given in lower case, since only s is lowered. The cast matters because
// tolower is undefined for negative char values, which UTF-8 bytes can be.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

void SkipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
}

// A value after '=': "quoted" or bare up to a space or '>'.
bool ReadValue(std::string_view s, size_t& i, std::string_view& value) {
    if (i >= s.size()) return false;
    if (s[i] == '"' || s[i] == '\'') {
        char q = s[i];
        size_t end = s.find(q, i + 1);
        if (end == std::string_view::npos) return false;
        value = s.substr(i + 1, end - i - 1);
        // Refusing angle brackets stops an unclosed quote from pairing with a quote beyond the end
        // of its own tag.
        if (value.find('>') != std::string_view::npos || value.find('<') != std::string_view::npos)
            return false;
        i = end + 1;
        return true;
    }
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '>' && s[i] != '<' && s[i] != '"') ++i;
    value = s.substr(start, i - start);
    return !value.empty();
}

bool ReadInt(std::string_view v, int& out) {
    // Six digits at most keep n far from int overflow. Signs are refused as well, so a parsed
    // index is never negative.
    if (v.empty() || v.size() > 6) return false;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

// "<color=...>" at s[0]; returns the tag length or 0.
size_t ParseColorOpen(std::string_view s, Color& color) {
    if (!StartsWithNoCase(s, "<color=")) return 0;
    size_t i = 7;
    std::string_view v;
    if (!ReadValue(s, i, v)) return 0;
    SkipSpaces(s, i);
    if (i >= s.size() || s[i] != '>') return 0;
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return 0;
    auto c = Color::FromHex(v);
    if (!c) return 0;
    color = *c;
    return i + 1;
}

size_t ParseSprite(std::string_view s, RichSpan& span) {
    if (!StartsWithNoCase(s, "<sprite")) return 0;
    size_t i = 7;
    std::string_view name;
    int index = -1;
    bool any = false;
    if (i < s.size() && s[i] == '=') {
        ++i;
        if (!ReadValue(s, i, name)) return 0;
        any = true;
    }
    for (;;) {
        SkipSpaces(s, i);
        if (i >= s.size()) return 0;
        if (s[i] == '>') break;
        if (!any && i == 7) return 0;  // "<spriteX" is another word, not this tag
        std::string_view value;
        if (StartsWithNoCase(s.substr(i), "index=")) {
            i += 6;
            // A malformed number rejects the whole tag, not just this attribute.
            if (!ReadValue(s, i, value) || !ReadInt(value, index)) return 0;
        } else if (StartsWithNoCase(s.substr(i), "name=")) {
            i += 5;
            if (!ReadValue(s, i, name)) return 0;
        } else {
            return 0;
        }
        any = true;
        // Attributes must be separated, so name="A"index=0 is refused.
        if (i < s.size() && s[i] != ' ' && s[i] != '>') return 0;
    }
    // The tag has to identify something: "<sprite >" reaches this point with neither a name nor an
    // index and stays text.
    if (!any || (name.empty() && index < 0)) return 0;
    span.kind = RichSpan::Kind::Sprite;
    span.spriteName = name;
    span.spriteIndex = index;
    span.text = s.substr(0, i + 1);
    return i + 1;
}

}  // namespace

void RichText::Parse(std::string_view text, std::vector<RichSpan>& out) {
    out.clear();
    Color stack[kMaxColorDepth];
    int depth = 0;
    size_t runStart = 0;
    // Emits the pending text from runStart up to end in the colour on top of the stack; an empty
    // run adds nothing.
    auto flush = [&](size_t end) {
        if (end > runStart) {
            RichSpan s;
            s.text = text.substr(runStart, end - runStart);
            s.hasColor = depth > 0;
            if (depth > 0) s.color = stack[depth - 1];
            // Merge with the previous run when it looks the same (a rejected tag splits nothing).
            if (!out.empty() && out.back().kind == RichSpan::Kind::Text &&
                out.back().hasColor == s.hasColor && (!s.hasColor || out.back().color == s.color) &&
                out.back().text.data() + out.back().text.size() == s.text.data())
                out.back().text =
                    std::string_view(out.back().text.data(), out.back().text.size() + s.text.size());
            else
                out.push_back(s);
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        Color c;
        RichSpan sprite;
        // With kMaxColorDepth colours open, a further opening tag falls through and stays text,
        // which keeps the push inside the array.
        if (size_t n = ParseColorOpen(rest, c); n && depth < kMaxColorDepth) {
            // The flush must come before the push, or the text ahead of the tag would take the new
            // colour. In "a<color=#FF0000>b</color>c" the tag starts at 1 and is 15 long, so the
            // run for "b" starts at 16, and the result is three spans: plain, red, plain.
            flush(i);
            stack[depth++] = c;
            i += n;
            runStart = i;
        } else if (depth > 0 && StartsWithNoCase(rest, "</color>")) {
            flush(i);
            --depth;
            i += 8;
            runStart = i;
        } else if (size_t m = ParseSprite(rest, sprite)) {
            flush(i);
            out.push_back(sprite);
            i += m;
            runStart = i;
        } else {
            // Advancing by one character lets a valid tag inside the rejected text still be found,
            // as in "<<sprite=A>".
            ++i;  // not a tag we know: the '<' is an ordinary character
        }
    }
    flush(text.size());
}

// The result is a copy, so unlike the spans it does not depend on the source text afterwards.
std::string RichText::StripTags(std::string_view text) {
    std::vector<RichSpan> spans;
    Parse(text, spans);
    std::string s;
    for (auto& sp : spans)
        if (sp.kind == RichSpan::Kind::Text) s += sp.text;
    return s;
}

}  // namespace Engine
