#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Fwd.h"
#include "engine/render/Color.h"

namespace Engine {

enum class MaterialShader {
    Lit,    // one directional light, hemispheric ambient, soft specular and rim
    Unlit,  // colour as authored (backgrounds, glows)
};

// How a surface is shaded. Renderers hold materials through shared pointers, so changing one material
// (or handing renderers the other of two materials) changes every renderer that uses it. Goods carry
// their colours in their vertices; their materials differ only in shading (the dimmed look of goods in
// back rows lowers brightness and saturation and mixes in a haze).
//
// Authored as JSON under assets/Materials/ (see FromJson). Colours are display colours as picked by the
// artist; lighting happens in linear light and the result is converted back for the screen.
class Material {
public:
    explicit Material(std::string name = "") : name(std::move(name)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    MaterialShader shader = MaterialShader::Lit;
    Color color = Color::White();           // tint times vertex colour; alpha < 1 draws blended
    std::shared_ptr<Texture> mainTexture;   // optional, multiplied in
    float specular = 0.35f;                 // strength of the highlight
    float shininess = 28.0f;                // Blinn-Phong exponent
    float rim = 0.18f;                      // soft light at grazing angles
    float brightness = 1.0f;                // < 1 dims the surface
    float saturation = 1.0f;                // 0 grey, 1 as authored
    Color haze{0.78f, 0.82f, 0.90f, 0.0f};  // mixed in by its alpha (pushes a surface back)
    int renderQueue = 2000;                 // lower draws first; >= 3000 is drawn after opaque surfaces
    bool lighterMesh = false;               // draws a mesh's lighter copy at any size (pushed-back surfaces)

    bool isTransparent() const { return color.a < 0.999f || renderQueue >= 3000; }

    // {"shader": "Lit"|"Unlit", "color": "#RRGGBB[AA]", "texture": "Textures/Name", "specular": 0.35,
    //  "shininess": 28, "rim": 0.18, "brightness": 1, "saturation": 1, "haze": "#RRGGBBAA",
    //  "renderQueue": 2000, "lighterMesh": false}; every field is optional. Throws naming `source` and the
    //  field when a value is
    // malformed or the texture is missing.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j, const std::string& source);
};

}  // namespace Engine
