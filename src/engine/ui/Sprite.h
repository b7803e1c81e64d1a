#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>
#include "engine/Fwd.h"

namespace Engine {

// A rectangle of a texture. rect is x, y, width, height in pixels with y measured from the image's top
// (as image editors show it); border is the 9-slice margins left, bottom, right, top in pixels.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, glm::vec4 rect, std::string name,
           glm::vec4 border = glm::vec4(0));

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    const std::string& name() const { return _name; }
    const glm::vec4& rect() const { return _rect; }
    const glm::vec4& border() const { return _border; }
    void SetBorder(glm::vec4 border) { _border = border; }
    glm::vec2 size() const { return {_rect.z, _rect.w}; }
    // Texture coordinates of the sprite's lower-left and upper-right corners (v = 0 is the image top).
    glm::vec2 uvMin() const;
    glm::vec2 uvMax() const;
    // A point of the sprite (0..1 from its lower-left corner) in texture coordinates.
    glm::vec2 Uv(glm::vec2 t) const;

    // A single image, "Icons/LockIcon" -> assets/Icons/LockIcon.png (an optional LockIcon.json beside it
    // may give {"border": [l, b, r, t]}), or a sprite of a sheet, "Sprites/Icons/StarIcon". nullptr when
    // neither exists; a broken file throws naming it.
    static std::shared_ptr<Sprite> Load(const std::string& path);

private:
    std::shared_ptr<Texture> _texture;
    glm::vec4 _rect;
    std::string _name;
    glm::vec4 _border;
};

// Named sprites, in index order, authored as assets/Sprites/<name>.json. Each entry is cut from the
// sheet's own texture or names a single-image sprite elsewhere under assets/:
//   {"texture": "Icons.png", "sprites": [{"name": "StarIcon", "rect": [x, y, w, h], "border": [l, b, r, t]},
//                                        {"name": "LockIcon", "sprite": "Icons/LockIcon"}]}
// The labels' inline sprite tags look their names up here.
class SpriteSheet {
public:
    SpriteSheet(std::string name, std::shared_ptr<Texture> texture,
                std::vector<std::shared_ptr<Sprite>> sprites);

    const std::string& name() const { return _name; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return _sprites; }
    Sprite* Find(std::string_view name) const;
    Sprite* At(int index) const;

    // "Sprites/Icons" -> assets/Sprites/Icons.json; nullptr when absent, throws when broken.
    static std::shared_ptr<SpriteSheet> Load(const std::string& path);
    // Parses a sheet from JSON text; imageFolder is where its texture file is looked for.
    static std::shared_ptr<SpriteSheet> Parse(const std::string& json, const std::string& imageFolder,
                                              const std::string& fileName);
    // The sheet labels use when they name none.
    static constexpr const char* kDefaultPath = "Sprites/Icons";

private:
    std::string _name;
    std::shared_ptr<Texture> _texture;
    std::vector<std::shared_ptr<Sprite>> _sprites;
};

}  // namespace Engine
