#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label. Glyphs come from SDL_ttf at the canvas's pixel size (so text stays crisp at any scale) and
// are cached in shared atlas pages; the laid-out mesh is kept until the text, its look or its rectangle
// changes, so steady frames do no text work. Rich text (colour tags, inline sprites from the label's
// sprite sheet) is parsed when richText is on. Lines wrap at spaces and between CJK characters.
// Labels do not catch the pointer unless raycastTarget is set.
class Text : public Graphic {
public:
    Text();
    void Bind(FieldBinder& b);

    const std::string& text() const { return _text; }
    void SetText(std::string_view text);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a);
    bool wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    bool richText() const { return _richText; }
    void SetRichText(bool rich);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s);
    // Shrinks the size (down to bestFitMin) until the text fits its rectangle.
    void SetBestFit(bool on, int minSize = 10, int maxSize = 0);
    // A drop shadow (offset in reference units, y up) and an outline; zero offset / width = none.
    void SetShadow(const Color& color, glm::vec2 offset);
    void SetOutline(const Color& color, float width);
    const std::shared_ptr<SpriteSheet>& spriteSheet() const;
    void SetSpriteSheet(std::shared_ptr<SpriteSheet> sheet);
    // A font resource under assets/ ("Fonts/Title" -> Fonts/Title.ttf, .ttc or .otf); empty = the default.
    void SetFontPath(std::string path);

    // The size the text was laid out at by the last mesh build (best fit can lower it).
    int renderedFontSize() const { return _renderedSize; }
    // Size of the laid-out text in reference units, as of the last mesh build.
    glm::vec2 renderedSize() const { return _renderedExtent; }

protected:
    void Populate(UiMesh& mesh) override;

private:
    struct Item {
        const Glyph* glyph = nullptr;
        Sprite* sprite = nullptr;
        uint32_t codepoint = 0;
        uint32_t color = 0;
        float x = 0;              // pen position in the line, pixels
        float advance = 0;        // pixels
        bool breakAfter = false;  // a line may end after this item
        bool space = false;
    };
    struct Line {
        size_t first, end;
        float width;
    };
    void BuildItems(Font& font, float scale);
    float LayoutLines(float maxWidth);
    Sprite* ResolveSprite(const RichSpan& span) const;
    const std::string& FontFile();

    std::string _text;
    std::string _fontPath;
    std::string _fontFile;  // resolved file of _fontPath
    bool _fontFailed = false;
    int _fontSize = 40;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = true;
    bool _richText = true;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    int _bestFitMin = 10, _bestFitMax = 0;
    Color _shadowColor{0, 0, 0, 0.5f};
    glm::vec2 _shadowOffset{0.0f};
    Color _outlineColor = Color::Black();
    float _outlineWidth = 0.0f;
    std::string _spriteSheetPath = "Sprites/Icons";
    mutable std::shared_ptr<SpriteSheet> _sheet;
    mutable bool _sheetTried = false;

    std::vector<RichSpan> _spans;
    std::vector<Item> _items;
    std::vector<Line> _lines;
    int _renderedSize = 0;
    glm::vec2 _renderedExtent{0.0f};
};

}  // namespace Engine
