/*
 * Renders glyphs with SDL_ttf on first request, packs them into atlas pages shared by all fonts
 * and returns their metrics and texture coordinates. There is one Font per path and pixel size,
 * but the sizes of a path share one open face, so a Font must call Use before asking the face
 * anything. GetGlyph writes coverage into a page's CPU copy and marks the rows dirty; GLHandle
 * later creates or updates the texture and needs a current GL context. The CPU copy also allows
 * rebuilding a texture after its context is gone.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/render/GLContext.h"

namespace Engine {

// Decodes one code point at s[i] and moves i past it; i must be below n. The bytes E4 BD A0 give
// 4, then 0x13D, then 0x4F60, and i grows by 3.
uint32_t DecodeUtf8(const char* s, size_t n, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A stray continuation byte or a sequence cut off by the end of the text yields the
    // replacement character and uses up one byte.
    if (len == 0 || i + len > n) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) {
            // Skips only the lead byte, so the byte that broke the sequence is read again as a
            // possible start.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += len;
    return cp;
}

GlyphPage::GlyphPage() = default;

void GlyphPage::Upload(int y0, int y1) {
    // One byte of coverage a texel; the UI shader draws it as white ink, so linear filtering never
    // darkens edges (and the page takes a quarter of what RGBA would). Rows past the CPU copy are blank.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The CPU copy grows with use, so it may hold fewer rows than the texture.
    const int kept = int(_coverage.size() / kSize);
    if (std::min(y1, kept) > y0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, kSize, std::min(y1, kept) - y0, GL_RED, GL_UNSIGNED_BYTE,
                        Row(y0));
    // Sent in strips of 64 rows, which avoids a blank buffer as large as the page.
    static const std::vector<uint8_t> blank(size_t(kSize) * 64, 0);
    for (int y = std::max(y0, kept); y < y1; y += 64)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kSize, std::min(64, y1 - y), GL_RED, GL_UNSIGNED_BYTE,
                        blank.data());
}

void GlyphPage::Reach(int rows) {
    // Rounds up to a multiple of 64 rows, capped at the page height: 65 rows become 128. Growth
    // can move the buffer, so row pointers must be taken after Allocate.
    const size_t need = size_t(std::min(kSize, (rows + 63) / 64 * 64)) * kSize;
    if (_coverage.size() >= need) return;
    _coverage.reserve(need);  // exactly: the copy is as large as the rows in use, not twice that
    _coverage.resize(need, 0);
}

GlyphPage::~GlyphPage() {
    // A texture name belongs to the context that made it; in a later context the same number could
    // be another texture.
    if (_gl && GLContext::IsCurrent(_glGeneration)) glDeleteTextures(1, &_gl);
}

// Packs boxes left to right on shelves as tall as their tallest box, with one texel between
// neighbours so that linear filtering does not mix glyphs. Returns false when the page has no
// room, and x and y are then left unset.
bool GlyphPage::Allocate(int w, int h, int& x, int& y) {
    if (w + 2 > kSize || h + 2 > kSize) return false;
    // The row is full: start a new shelf below the tallest box of this one.
    if (_penX + w + 1 > kSize) {
        _penX = 1;
        _penY += _shelf + 1;
        _shelf = 0;
    }
    if (_penY + h + 1 > kSize) return false;
    x = _penX;
    y = _penY;
    _penX += w + 1;
    _shelf = std::max(_shelf, h);
    Reach(y + h + 1);
    return true;
}

// Widens a single row range, so two distant changes also upload the rows between them.
void GlyphPage::MarkDirty(int y0, int y1) {
    _dirtyY0 = std::min(_dirtyY0, y0);
    _dirtyY1 = std::max(_dirtyY1, y1);
}

unsigned GlyphPage::GLHandle() {
    if (_gl && !GLContext::IsCurrent(_glGeneration)) _gl = 0;  // made in a context that is gone
    if (!_gl) {
        glGenTextures(1, &_gl);
        _glGeneration = GLContext::generation();
        glBindTexture(GL_TEXTURE_2D, _gl);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A new texture has no storage yet, which forces the full upload below.
        _allocated = false;
    }
    if (!_allocated) {
        glBindTexture(GL_TEXTURE_2D, _gl);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        Upload(0, kSize);
        _allocated = true;
        // A start at the bottom and an end at the top form the empty range that MarkDirty's min
        // and max can widen.
        _dirtyY0 = kSize;
        _dirtyY1 = 0;
    } else if (_dirtyY1 > _dirtyY0) {
        glBindTexture(GL_TEXTURE_2D, _gl);
        Upload(_dirtyY0, _dirtyY1);
        _dirtyY0 = kSize;
        _dirtyY1 = 0;
    }
    return _gl;
}

struct Font::Face {
    TTF_Font* ttf = nullptr;
    int size = 0;  // the size the face is set to now
    ~Face() {
        // Once SDL_ttf has shut down, its fonts can no longer be closed, so the handle is left
        // alone.
        if (ttf && TTF_WasInit()) TTF_CloseFont(ttf);
    }
};

std::map<std::string, std::unique_ptr<Font::Face>>& Font::Faces() {
    static std::map<std::string, std::unique_ptr<Face>> f;
    return f;
}

namespace {
std::map<std::pair<std::string, int>, std::unique_ptr<Font>>& Fonts() {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Font>> f;
    return f;
}
}  // namespace

std::vector<std::unique_ptr<GlyphPage>>& Font::Pages() {
    static std::vector<std::unique_ptr<GlyphPage>> pages;
    return pages;
}

Font& Font::Get(const std::string& path, int pixelSize) {
    // Clamped before the key is made, so sizes 0 and 1 share one Font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(path, pixelSize);
    auto& fonts = Fonts();
    if (auto it = fonts.find(key); it != fonts.end()) return *it->second;
    if (path.empty()) throw std::runtime_error("no default font (the Debian package fonts-wqy-microhei)");
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    // The lookup inserts an empty entry for a new path, which is why a failed open has to erase it
    // before throwing.
    auto& face = Faces()[path];
    if (!face) {
        TTF_Font* f = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
        if (!f) {
            Faces().erase(path);
            throw std::runtime_error("font " + path + ": " + TTF_GetError());
        }
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        face = std::make_unique<Face>();
        face->ttf = f;
        face->size = pixelSize;
    }
    auto font = std::unique_ptr<Font>(new Font(*face, pixelSize));
    Font& ref = *font;
    fonts.emplace(key, std::move(font));
    return ref;
}

// Fonts go first because they hold references to faces, and cached glyphs point into pages. Any
// Font reference or Glyph page pointer kept by a caller is invalid afterwards.
void Font::ReleaseAll() {
    Fonts().clear();
    Faces().clear();
    Pages().clear();
}

Font::Font(Face& face, int size) : _face(face), _size(size) {
    auto* f = static_cast<TTF_Font*>(Use());
    _ascent = TTF_FontAscent(f);
    _descent = TTF_FontDescent(f);
    _lineSkip = TTF_FontLineSkip(f);
    _height = TTF_FontHeight(f);
    _glyphs.reserve(256);
}

Font::~Font() = default;

void* Font::Use() {
    // Another Font on the same path may have changed the size since the last call; the check
    // avoids resetting it when nothing changed.
    if (_face.size != _size) {
        TTF_SetFontSize(_face.ttf, _size);
        _face.size = _size;
    }
    return _face.ttf;
}

int Font::Kerning(uint32_t previous, uint32_t codepoint) {
    return TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(Use()), previous, codepoint);
}

// Returns the cached glyph or renders and caches it, so each code point is rasterised at most once
// per Font.
const Glyph& Font::GetGlyph(uint32_t cp) {
    if (auto it = _glyphs.find(cp); it != _glyphs.end()) return it->second;
    auto* f = static_cast<TTF_Font*>(Use());
    Glyph g;
    // The replacement is stored under the missing code point too, sharing its atlas box. The chain
    // ends at '?': if the font lacks even that, the glyph is empty. A space is exempt, since
    // having no ink is normal for it.
    if (!TTF_GlyphIsProvided32(f, cp) && cp != ' ') {
        // Fall back to a visible replacement rather than an empty gap.
        const Glyph& r = cp == '?' ? g : GetGlyph(TTF_GlyphIsProvided32(f, 0xFFFD) ? 0xFFFD : '?');
        return _glyphs.emplace(cp, r).first->second;
    }
    int minx, maxx, miny, maxy, advance = 0;
    TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance);
    // Set before rendering, so a glyph without ink or one that fails to render still moves the
    // pen.
    g.advance = advance;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (argb) {
            // Trim to the inked box so the atlas holds no empty margins.
            int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
            // Reads the fourth byte of a pixel, which is alpha for ARGB8888 in little-endian
            // memory.
            auto alpha = [&](int x, int y) {
                return static_cast<const uint8_t*>(argb->pixels)[y * argb->pitch + x * 4 + 3];
            };
            for (int y = 0; y < argb->h; ++y)
                for (int x = 0; x < argb->w; ++x)
                    if (alpha(x, y)) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            // The box stays inverted when no pixel has ink, as with a space; such a glyph takes no
            // atlas room and has no page.
            if (x1 >= x0) {
                int w = x1 - x0 + 1, h = y1 - y0 + 1, px = 0, py = 0;
                auto& pages = Pages();
                // Only the newest page is tried; room left on earlier pages is not used again.
                if (pages.empty() || !pages.back()->Allocate(w, h, px, py)) {
                    pages.push_back(std::make_unique<GlyphPage>());
                    // A glyph too large even for an empty page keeps its advance but gets no
                    // image.
                    if (!pages.back()->Allocate(w, h, px, py)) w = h = 0;
                }
                GlyphPage* page = pages.back().get();
                if (w > 0) {
                    for (int y = 0; y < h; ++y) {
                        uint8_t* row = page->Row(py + y) + size_t(px);
                        for (int x = 0; x < w; ++x) row[x] = alpha(x0 + x, y0 + y);
                    }
                    page->MarkDirty(py, py + h);
                    const float k = 1.0f / GlyphPage::kSize;
                    g.page = page;
                    // uv0 is the lower left corner and uv1 the upper right, so uv0 has the larger
                    // v.
                    g.uv0 = {px * k, (py + h) * k};  // atlas rows run top to bottom
                    g.uv1 = {(px + w) * k, py * k};
                    // Left and top give the ink's offset inside the untrimmed glyph image, which
                    // puts back the margins cut off above.
                    g.left = x0;
                    g.top = y0;
                    g.width = w;
                    g.height = h;
                }
            }
            SDL_FreeSurface(argb);
        }
    }
    return _glyphs.emplace(cp, g).first->second;
}

}  // namespace Engine
