#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// One atlas texture of rendered glyphs (coverage only, drawn as white ink), filled as glyphs are first used.
// Kept on the CPU so text lays out on the headless backend; uploaded to GL when drawn, and again into
// each new GL context (pages outlive runtimes, so their GL name may come from a closed context). The CPU
// copy holds only the rows glyphs have reached; the rows below are blank, on the GPU too.
class GlyphPage {
public:
    static constexpr int kSize = 1024;
    GlyphPage();
    ~GlyphPage();
    GlyphPage(const GlyphPage&) = delete;
    GlyphPage& operator=(const GlyphPage&) = delete;

    // Reserves a w x h cell; false when the page is full.
    bool Allocate(int w, int h, int& x, int& y);
    // One coverage byte a pixel; rows of allocated cells only.
    uint8_t* Row(int y) { return _coverage.data() + size_t(y) * kSize; }
    void MarkDirty(int y0, int y1);
    unsigned GLHandle();  // uploads new rows first; needs a current GL context

private:
    void Upload(int y0, int y1);
    // Makes the CPU copy reach row `rows` (exclusive), in steps, every new row blank.
    void Reach(int rows);
    // Only coverage, here and on the GPU (a one-channel texture); white ink is implied.
    std::vector<uint8_t> _coverage;
    int _penX = 1, _penY = 1, _shelf = 0;
    int _dirtyY0 = kSize, _dirtyY1 = 0;
    unsigned _gl = 0;
    unsigned _glGeneration = 0;  // GLContext generation of _gl
    bool _allocated = false;
};

struct Glyph {
    GlyphPage* page = nullptr;  // nullptr for blank glyphs (spaces)
    glm::vec2 uv0{0}, uv1{0};   // lower-left and upper-right texture coordinates
    int left = 0, top = 0;      // bitmap's offset from the pen (right) and from the line top (down), pixels
    int width = 0, height = 0;
    int advance = 0;
};

// A typeface at one pixel size (SDL_ttf), with its glyph cache. One font file covers Latin and CJK,
// because a run of text is drawn with a single face. The sizes of one file share one opened face, set
// to the size in use: the hinter's first look at a face walks the CJK font's whole character map,
// which cost several milliseconds for each size opened apart.
class Font {
public:
    // The default face is a CJK-capable font so Chinese and English render alike: see
    // Application::defaultFontFile().
    // Shared per (file, pixel size); throws when the font file cannot be opened.
    static Font& Get(const std::string& path, int pixelSize);
    static void ReleaseAll();

    ~Font();
    int pixelSize() const { return _size; }
    int ascent() const { return _ascent; }
    int descent() const { return _descent; }  // negative
    int lineSkip() const { return _lineSkip; }
    int height() const { return _height; }
    // Renders the glyph on first use; a codepoint the face lacks gives its replacement glyph.
    const Glyph& GetGlyph(uint32_t codepoint);
    int Kerning(uint32_t previous, uint32_t codepoint);

private:
    struct Face;
    Font(Face& face, int size);
    void* Use();  // the shared face, set to this font's size
    Face& _face;
    int _size, _ascent, _descent, _lineSkip, _height;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    static std::vector<std::unique_ptr<GlyphPage>>& Pages();
    static std::map<std::string, std::unique_ptr<Face>>& Faces();
};

// Decodes one UTF-8 codepoint at s[i] and advances i; malformed bytes give U+FFFD and advance by one.
uint32_t DecodeUtf8(const char* s, size_t n, size_t& i);

}  // namespace Engine
