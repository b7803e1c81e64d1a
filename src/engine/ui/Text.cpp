/*
 * Turns a label's text into textured quads. Populate drives the work: it gets spans from the rich
 * text parser or makes one plain span, BuildItems flattens them into a row of glyph and sprite
 * items, LayoutLines cuts that row into lines, and the quads are then emitted line by line. Layout
 * runs in canvas pixels and is divided by the canvas scale on output. The span, item and line
 * vectors are members refilled on every pass, so they hold only the latest layout. Setters just
 * store values and mark the label dirty.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

namespace Engine {
namespace {

bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}
// Punctuation that must not start a line.
bool IsClosing(uint32_t cp) {
    // All the non-ASCII cases here also fall in the IsCjk ranges, so BuildItems has to test both
    // functions: such a mark allows a break after itself but not before.
    switch (cp) {
        case 0xFF0C:
        case 0x3002:
        case 0x3001:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x300B:
        case ',':
        case '.':
        case '!':
        case '?':
        case ':':
        case ';':
        case ')':
            return true;
        default:
            return false;
    }
}

}  // namespace

Text::Text() {
    raycastTarget = false;
    _spans.reserve(8);
    _items.reserve(64);
    _lines.reserve(4);
}

void Text::Bind(FieldBinder& b) {
    Graphic::Bind(b);
    b.Optional("raycastTarget", raycastTarget);
    b.Optional("text", _text);
    b.Optional("fontSize", _fontSize);
    b.Optional("alignment", _alignment);
    b.Optional("wrap", _wrap);
    b.Optional("richText", _richText);
    b.Optional("lineSpacing", _lineSpacing);
    b.Optional("bestFit", _bestFit);
    b.Optional("bestFitMinSize", _bestFitMin);
    b.Optional("bestFitMaxSize", _bestFitMax);
    b.Optional("shadowColor", _shadowColor);
    b.Optional("shadowOffset", _shadowOffset);
    b.Optional("outlineColor", _outlineColor);
    b.Optional("outlineWidth", _outlineWidth);
    b.Optional("spriteSheet", _spriteSheetPath);
    b.Optional("font", _fontPath);
    // Forgets the resolved file and the sheet attempt, so the newly bound paths are looked up on
    // next use.
    _fontFile.clear();
    if (_fontSize <= 0) b.Fail("fontSize", "must be positive");
    _sheetTried = false;
    SetDirty();
}

void Text::SetText(std::string_view text) {
    // Setting the same text again keeps the current mesh, so callers may do it every frame.
    if (text == _text) return;
    _text.assign(text);
    SetDirty();
}
void Text::SetFontSize(int size) {
    // Zero and negative sizes are ignored and the old size stays. The comma makes both the
    // assignment and SetDirty depend on the condition.
    if (size > 0 && size != _fontSize) _fontSize = size, SetDirty();
}
void Text::SetAlignment(TextAnchor a) {
    if (a != _alignment) _alignment = a, SetDirty();
}
void Text::SetWrap(bool wrap) {
    if (wrap != _wrap) _wrap = wrap, SetDirty();
}
void Text::SetRichText(bool rich) {
    if (rich != _richText) _richText = rich, SetDirty();
}
void Text::SetLineSpacing(float s) {
    if (s != _lineSpacing) _lineSpacing = s, SetDirty();
}
void Text::SetBestFit(bool on, int minSize, int maxSize) {
    _bestFit = on;
    _bestFitMin = std::max(1, minSize);
    // Zero or less means fitting starts from the font size instead, see Populate.
    _bestFitMax = maxSize;
    SetDirty();
}
void Text::SetShadow(const Color& color, glm::vec2 offset) {
    _shadowColor = color;
    _shadowOffset = offset;
    SetDirty();
}
void Text::SetOutline(const Color& color, float width) {
    _outlineColor = color;
    _outlineWidth = std::max(0.0f, width);
    SetDirty();
}
void Text::SetSpriteSheet(std::shared_ptr<SpriteSheet> sheet) {
    _sheet = std::move(sheet);
    // Counts as a finished attempt, so the authored path is not loaded over this sheet, and
    // passing null leaves the label without one.
    _sheetTried = true;
    SetDirty();
}
void Text::SetFontPath(std::string path) {
    _fontPath = std::move(path);
    _fontFile.clear();
    _fontFailed = false;
    SetDirty();
}

// Resolves the font path once and caches the result until Bind or SetFontPath clears it. The
// default is stored first, so it remains in place when none of the three extensions is found.
const std::string& Text::FontFile() {
    if (_fontFile.empty()) {
        _fontFile = Application::defaultFontFile();
        if (!_fontPath.empty()) {
            // Authored fonts are resources under assets/ ("Fonts/Title"), never arbitrary files.
            auto file = Resources::FindFile(_fontPath, ".ttf");
            if (!file) file = Resources::FindFile(_fontPath, ".ttc");
            if (!file) file = Resources::FindFile(_fontPath, ".otf");
            if (file)
                _fontFile = *file;
            else
                EngineLog::Write(LogLevel::Warning, "label " + gameObject().Path() + ": no font " +
                                                        _fontPath + ", using the default");
        }
    }
    return _fontFile;
}

const std::shared_ptr<SpriteSheet>& Text::spriteSheet() const {
    if (!_sheetTried) {
        // Set before loading, so a missing or broken sheet is reported once and not on every
        // lookup.
        _sheetTried = true;
        if (!_spriteSheetPath.empty()) {
            try {
                _sheet = SpriteSheet::Load(_spriteSheetPath);
            } catch (const std::exception& e) {
                EngineLog::Write(LogLevel::Error, e.what());
            }
            if (!_sheet)
                EngineLog::Write(LogLevel::Warning,
                                 "label " + gameObject().Path() + ": no sprite sheet " + _spriteSheetPath);
        }
    }
    return _sheet;
}

// A non-empty name takes precedence over the index, and an unknown name gives null without falling
// back to the index.
Sprite* Text::ResolveSprite(const RichSpan& span) const {
    const auto& sheet = spriteSheet();
    if (!sheet) return nullptr;
    if (!span.spriteName.empty()) {
        if (Sprite* s = sheet->Find(span.spriteName)) return s;
        return nullptr;
    }
    return sheet->At(span.spriteIndex);
}

// Flattens the spans into one item per character or sprite, with advances in pixels, and marks
// where a line may end. It must run again whenever the font size changes, because advances and
// glyph pointers belong to the given font.
void Text::BuildItems(Font& font, float scale) {
    _items.clear();
    const Color base = _color;
    // Inline sprites keep their own colours and take only the label's alpha.
    const uint32_t spriteColor = PackColor({1, 1, 1, base.a});
    auto addBreakBefore = [&] {
        if (!_items.empty()) _items.back().breakAfter = true;
    };
    for (const RichSpan& span : _spans) {
        if (span.kind == RichSpan::Kind::Sprite) {
            Sprite* sprite = ResolveSprite(span);
            if (!sprite) continue;
            // With ascent 40 and descent -10, h is 46; a sprite twice as wide as tall gets w = 92
            // and an advance of 95.68. Populate recovers w from the advance, so the 0.92 and 0.08
            // factors must match there.
            const float h = (font.ascent() - font.descent()) * 0.92f;
            const float w = sprite->size().y > 0 ? h * sprite->size().x / sprite->size().y : h;
            addBreakBefore();
            Item it;
            it.sprite = sprite;
            it.color = spriteColor;
            it.advance = w + h * 0.08f;
            it.breakAfter = true;
            _items.push_back(it);
            continue;
        }
        Color c =
            span.hasColor ? Color{span.color.r, span.color.g, span.color.b, span.color.a * base.a} : base;
        const uint32_t packed = PackColor(c);
        const char* s = span.text.data();
        const size_t n = span.text.size();
        // DecodeUtf8 moves i forward, which is why the loop has no increment.
        for (size_t i = 0; i < n;) {
            uint32_t cp = DecodeUtf8(s, n, i);
            // Dropping carriage returns makes "\r\n" count as one line break.
            if (cp == '\r') continue;
            Item it;
            it.codepoint = cp;
            it.color = packed;
            // A newline item has neither glyph nor sprite; LayoutLines recognises it by that and
            // ends the line there.
            if (cp == '\n') {
                _items.push_back(it);
                continue;
            }
            if (cp == '\t') cp = ' ';
            const Glyph& g = font.GetGlyph(cp);
            it.glyph = &g;
            it.advance = float(g.advance);
            it.space = cp == ' ';
            it.breakAfter = it.space || IsCjk(cp);
            // Kerning widens or narrows the previous glyph's advance, so it has to be added before
            // the new item is pushed. Sprites are left out, which keeps their advance exact for
            // Populate.
            if (!_items.empty() && _items.back().glyph && _items.back().codepoint != '\n')
                _items.back().advance += float(font.Kerning(_items.back().codepoint, cp));
            // Lets a line end between a Latin letter and a following CJK character, with no space
            // needed.
            if (IsCjk(cp) && !IsClosing(cp)) addBreakBefore();
            // Withdraws the break allowed by the previous item, even a space or a sprite, so the
            // mark stays with what precedes it.
            if (IsClosing(cp) && !_items.empty()) _items.back().breakAfter = false;
            _items.push_back(it);
        }
    }
    (void)scale;
}

// Greedy line breaking: sets each item's x and fills _lines with half-open item ranges, returning
// the widest line. With maxWidth 50 and advances of 10, "aaa bbb" overflows at the second b (50 +
// 10); the last break is the space at index 3, so the first line is items 0 to 4 with width 30,
// and layout resumes at the first b.
float Text::LayoutLines(float maxWidth) {
    _lines.clear();
    float widest = 0;
    auto width = [&](size_t first, size_t end) {
        float w = 0;
        for (size_t k = first; k < end; ++k)
            if (!_items[k].space) w = _items[k].x + _items[k].advance;
        return w;
    };
    auto push = [&](size_t first, size_t end) {
        float w = width(first, end);
        widest = std::max(widest, w);
        _lines.push_back({first, end, w});
    };
    size_t start = 0;
    float x = 0;
    size_t lastBreak = std::numeric_limits<size_t>::max();
    for (size_t i = 0; i < _items.size(); ++i) {
        Item& it = _items[i];
        if (it.codepoint == '\n' && !it.glyph && !it.sprite) {
            push(start, i);
            start = i + 1;
            x = 0;
            lastBreak = std::numeric_limits<size_t>::max();
            continue;
        }
        it.x = x;
        // Spaces may overhang the edge, and the first item of a line is accepted however wide it
        // is, so each line takes at least one item and the loop moves on.
        if (x + it.advance > maxWidth && i > start && !it.space) {
            // Without a break opportunity on this line, the word is split just before the item
            // that overflowed.
            size_t end =
                (lastBreak != std::numeric_limits<size_t>::max() && lastBreak >= start) ? lastBreak + 1 : i;
            push(start, end);
            start = end;
            while (start < _items.size() && _items[start].space) ++start;
            lastBreak = std::numeric_limits<size_t>::max();
            x = 0;
            i = start - 1;  // lay the carried-over items out again on the new line
            if (start == 0) i = std::numeric_limits<size_t>::max();
            continue;
        }
        x += it.advance;
        if (it.breakAfter) lastBreak = i;
    }
    // Runs even for an empty remainder, so there is at least one line and _lines.size() - 1 in
    // Populate can't wrap around. A trailing newline therefore adds an empty line.
    push(start, _items.size());
    return widest;
}

void Text::Populate(UiMesh& mesh) {
    const UiRect r = rectTransform().rect();
    // Cleared first, so a label that returns early reports no extent.
    _renderedExtent = {0, 0};
    if (_text.empty() || r.size.x <= 0 || r.size.y <= 0) return;
    Canvas* canvas = this->canvas();
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    if (_richText) {
        RichText::Parse(_text, _spans);
    } else {
        _spans.clear();
        RichSpan span;
        span.text = _text;
        _spans.push_back(span);
    }
    const std::string& path = FontFile();
    int size = _bestFit && _bestFitMax > 0 ? _bestFitMax : _fontSize;
    // The minimum is capped at the starting size, so fitting never enlarges the text.
    const int minSize = _bestFit ? std::min(_bestFitMin, size) : size;
    const float maxW = r.size.x * s, maxH = r.size.y * s;
    Font* font = nullptr;
    float lineH = 0, widest = 0;
    for (;;) {
        try {
            // The font is opened at the final pixel size: size 40 on a canvas scaled by 1.5 asks
            // for 60.
            font = &Font::Get(path, int(std::lround(size * s)));
        } catch (const std::exception& e) {
            // A label that cannot get its font draws nothing; the rest of the screen still draws.
            if (!_fontFailed)
                EngineLog::Write(LogLevel::Error, "label " + gameObject().Path() + ": " + e.what());
            // Keeps later rebuilds from logging the same failure again.
            _fontFailed = true;
            return;
        }
        BuildItems(*font, s);
        lineH = std::round(font->lineSkip() * _lineSpacing);
        // An infinite width leaves newlines as the only line ends.
        widest = LayoutLines(_wrap ? maxW : std::numeric_limits<float>::infinity());
        float h = lineH * float(_lines.size() - 1) + float(font->height());
        // The half pixel of tolerance stops rounding from forcing another shrink.
        if (!_bestFit || size <= minSize || (h <= maxH + 0.5f && widest <= maxW + 0.5f)) break;
        // Shrinks by about a sixteenth, at least 1: 64 goes to 60, 40 to 38, and below 32 it goes
        // one by one.
        size -= std::max(1, size / 16);
        size = std::max(size, minSize);
    }
    _renderedSize = size;
    const float blockH = lineH * float(_lines.size() - 1) + float(font->height());
    _renderedExtent = glm::vec2(widest, blockH) / s;
    // Relies on TextAnchor's order, three columns per row: MiddleRight is 5, giving row 1 and
    // column 2.
    const int row = int(_alignment) / 3, col = int(_alignment) % 3;
    float top = row == 0   ? r.max().y * s
                : row == 1 ? r.center().y * s + blockH * 0.5f
                           : r.min().y * s + blockH;
    // Whole-pixel line origins keep glyph bitmaps aligned with the screen's pixels.
    top = std::round(top);
    const float inv = 1.0f / s;

    // Emits the whole text once, shifted by a pixel offset. Shadow and outline pass one colour for
    // all glyphs; the final pass gives null so each item keeps its own.
    auto emitGlyphs = [&](glm::vec2 offsetPx, const uint32_t* overrideColor) {
        for (size_t li = 0; li < _lines.size(); ++li) {
            const Line& line = _lines[li];
            float x0 = col == 0   ? r.min().x * s
                       : col == 1 ? r.center().x * s - line.width * 0.5f
                                  : r.max().x * s - line.width;
            x0 = std::round(x0);
            const float lineTop = top - lineH * float(li);
            for (size_t k = line.first; k < line.end; ++k) {
                const Item& it = _items[k];
                // Glyphs without an atlas page need no quad; their advance has already been
                // counted in the layout.
                if (!it.glyph || !it.glyph->page) continue;
                const Glyph& g = *it.glyph;
                glm::vec2 p0(x0 + it.x + g.left, lineTop - g.top - g.height);
                p0 += offsetPx;
                glm::vec2 p1 = p0 + glm::vec2(g.width, g.height);
                UiTextureRef tex{nullptr, nullptr, g.page};
                mesh.Quad(tex, p0 * inv, p1 * inv, g.uv0, g.uv1, overrideColor ? *overrideColor : it.color);
            }
        }
    };
    if (_shadowOffset != glm::vec2(0) && _shadowColor.a > 0) {
        uint32_t c = PackColor({_shadowColor.r, _shadowColor.g, _shadowColor.b, _shadowColor.a * _color.a});
        emitGlyphs(glm::round(_shadowOffset * s), &c);
    }
    if (_outlineWidth > 0 && _outlineColor.a > 0) {
        uint32_t c =
            PackColor({_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a * _color.a});
        const float w = std::max(1.0f, _outlineWidth * s);
        for (int k = 0; k < 8; ++k) {
            // Eight copies, 45 degrees apart, form a ring around the glyphs.
            float a = float(k) * 0.785398f;
            emitGlyphs({std::cos(a) * w, std::sin(a) * w}, &c);
        }
    }
    emitGlyphs({0, 0}, nullptr);
    // Sprites after the glyphs: each texture forms one run.
    for (size_t li = 0; li < _lines.size(); ++li) {
        const Line& line = _lines[li];
        float x0 = col == 0   ? r.min().x * s
                   : col == 1 ? r.center().x * s - line.width * 0.5f
                              : r.max().x * s - line.width;
        x0 = std::round(x0);
        const float lineTop = top - lineH * float(li);
        // Centre of the ascent-to-descent box: with 40 and -10 it lies 25 pixels below the line's
        // top.
        const float mid = lineTop - float(font->ascent()) + float(font->ascent() + font->descent()) * 0.5f;
        for (size_t k = line.first; k < line.end; ++k) {
            const Item& it = _items[k];
            if (!it.sprite) continue;
            const float h = (font->ascent() - font->descent()) * 0.92f;
            const float w = it.advance - h * 0.08f;
            // Half of the 0.08 padding goes on each side of the sprite.
            glm::vec2 p0(x0 + it.x + h * 0.04f, mid - h * 0.5f);
            UiTextureRef tex{it.sprite->texture().get(), nullptr, nullptr};
            mesh.Quad(tex, p0 * inv, (p0 + glm::vec2(w, h)) * inv, it.sprite->uvMin(), it.sprite->uvMax(),
                      it.color);
        }
    }
}

SHELFMATCH_COMPONENT(Engine::Text);

}  // namespace Engine
