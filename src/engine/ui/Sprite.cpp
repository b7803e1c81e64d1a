/*
 * Loads sprites from single images or from JSON sheets and checks their geometry before building
 * them. The public Load functions validate the path and return null for a plain miss, then go
 * through Resources, which calls the loaders registered at the bottom. A sheet entry may point at
 * another sprite, so parsing a sheet can load further sprites. Malformed data throws with the file
 * named, while a missing asset yields null.
 */
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/platform/EngineLog.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetValidator.h"
#include "engine/scene/AuthoredDataError.h"

namespace Engine {
namespace {
namespace fs = std::filesystem;

// Returns false only when the file cannot be opened. Binary mode keeps the bytes unchanged on
// every platform.
bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Also serves for absent fields: a null value is not an array and so raises the same error.
glm::vec4 ReadVec4(const nlohmann::json& j, const std::string& file, const std::string& what) {
    if (!j.is_array() || j.size() != 4) throw AuthoredDataError(file, "", what, "must be [4 numbers]");
    glm::vec4 v;
    for (int i = 0; i < 4; ++i) {
        if (!j[i].is_number()) throw AuthoredDataError(file, "", what, "must be [4 numbers]");
        v[i] = j[i].get<float>();
    }
    return v;
}

// A border that does not fit its image would slice the sprite into overlapping pieces.
void CheckBorder(const glm::vec4& border, glm::vec2 size, const std::string& file, const std::string& field) {
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0)
        throw AuthoredDataError(file, "", field, "margins must not be negative");
    // x and z share the width, y and w the height. On an image 32 wide, margins of 16 and 16 just
    // fit, while 20 and 16 add up to 36 and are refused.
    if (border.x + border.z > size.x || border.y + border.w > size.y)
        throw AuthoredDataError(file, "", field, "margins are wider than the image");
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path) {
    if (auto png = Resources::FindFile(path, ".png")) {
        auto tex = Texture::LoadDeferred(*png);
        if (!tex) throw std::runtime_error(*png + ": not a readable image");
        glm::vec4 border(0);
        if (auto side = Resources::FindFile(path, ".json")) {
            std::string text;
            if (!ReadFile(*side, text)) throw AuthoredDataError(*side, "", "", "cannot be read");
            // Parsing runs with exceptions off, so bad JSON comes back as a discarded value and
            // can be reported with its file name.
            auto j = nlohmann::json::parse(text, nullptr, false);
            if (j.is_discarded() || !j.is_object())
                throw AuthoredDataError(*side, "", "", "not a JSON object");
            // The border is optional; a side file without it leaves all margins at zero.
            if (j.contains("border")) {
                border = ReadVec4(j["border"], *side, "border");
                CheckBorder(border, glm::vec2(tex->width(), tex->height()), *side, "border");
            }
        }
        return std::make_shared<Sprite>(tex, glm::vec4(0, 0, tex->width(), tex->height()),
                                        fs::path(path).filename().string(), border);
    }
    if (auto slash = path.rfind('/'); slash != std::string::npos) {
        // A path without a slash has no sheet part, so it can only name an image.
        if (auto sheet = SpriteSheet::Load(path.substr(0, slash))) {
            // Find returns a raw pointer, so the loop looks up the shared_ptr that owns the same
            // sprite. Sharing that ownership keeps the sprite alive even after the sheet is
            // released.
            if (Sprite* s = sheet->Find(path.substr(slash + 1)))
                for (auto& p : sheet->sprites())
                    if (p.get() == s) return p;
        }
    }
    return nullptr;
}

std::shared_ptr<SpriteSheet> LoadSheet(const std::string& path) {
    auto file = Resources::FindFile(path, ".json");
    if (!file) return nullptr;
    std::string text;
    if (!ReadFile(*file, text)) throw std::runtime_error(*file + ": cannot be read");
    // The sheet's own folder is passed on because its texture name is resolved relative to it.
    return SpriteSheet::Parse(text, fs::path(*file).parent_path().string(), *file);
}

// Whether a sprite path names something on disk, so a plain miss stays quiet (Resources warns).
bool SpriteExists(const std::string& path) {
    if (Resources::FindFile(path, ".png")) return true;
    auto slash = path.rfind('/');
    return slash != std::string::npos && Resources::FindFile(path.substr(0, slash), ".json");
}
}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture, glm::vec4 rect, std::string name, glm::vec4 border)
    : _texture(std::move(texture)), _rect(rect), _name(std::move(name)), _border(border) {}

glm::vec2 Sprite::Uv(glm::vec2 t) const {
    float w = _texture ? float(_texture->width()) : 1.0f, h = _texture ? float(_texture->height()) : 1.0f;
    // t has y up while the rectangle counts rows from the image's top, hence 1 - t.y. In a 256 x
    // 256 texture, the rect (64, 0, 64, 128) gives (0.25, 0.5) for t = (0, 0) and (0.5, 0) for t =
    // (1, 1), so uvMin has the larger v.
    return {(_rect.x + t.x * _rect.z) / w, (_rect.y + (1.0f - t.y) * _rect.w) / h};
}
glm::vec2 Sprite::uvMin() const {
    return Uv({0, 0});
}
glm::vec2 Sprite::uvMax() const {
    return Uv({1, 1});
}

// Sprites and sheets are cached by Resources like every asset, so ReleaseAsset and UnloadAll free them.
std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    if (!Resources::IsValidPath(path)) throw std::runtime_error("sprite path '" + path + "' leaves assets/");
    // The cache is asked first, so a sprite already loaded needs no file lookup. Returning here
    // keeps a miss from reaching Resources::Load.
    if (!Resources::IsCached(path, typeid(Sprite)) && !SpriteExists(path)) return nullptr;
    return Resources::Load<Sprite>(path);
}

SpriteSheet::SpriteSheet(std::string name, std::shared_ptr<Texture> texture,
                         std::vector<std::shared_ptr<Sprite>> sprites)
    : _name(std::move(name)), _texture(std::move(texture)), _sprites(std::move(sprites)) {}

// With duplicate names the first entry wins. The sheet still owns the returned sprite.
Sprite* SpriteSheet::Find(std::string_view name) const {
    for (auto& s : _sprites)
        if (s->name() == name) return s.get();
    return nullptr;
}

Sprite* SpriteSheet::At(int index) const {
    // Testing for a negative index before the cast matters, because -1 as size_t would be huge. A
    // RichSpan without an index holds -1 and so gets null.
    return index >= 0 && size_t(index) < _sprites.size() ? _sprites[size_t(index)].get() : nullptr;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(const std::string& json, const std::string& imageFolder,
                                                const std::string& file) {
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error(file + ": not a JSON object");
    std::shared_ptr<Texture> tex;
    // The texture may be left out when every entry refers to a sprite of its own; entries with a
    // rect are refused without it.
    if (j.contains("texture")) {
        if (!j["texture"].is_string())
            throw std::runtime_error(file + ": 'texture' must name the sheet's image");
        const std::string name = j["texture"].get<std::string>();
        if (!Resources::IsValidPath(name))
            throw std::runtime_error(file + ": 'texture' must stay beside the sheet");
        std::string image = (fs::path(imageFolder) / name).string();
        tex = Texture::LoadDeferred(image);
        if (!tex) throw std::runtime_error(file + ": cannot read texture " + image);
    }
    if (!j.contains("sprites") || !j["sprites"].is_array())
        throw std::runtime_error(file + ": 'sprites' must be a list");
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (auto& s : j["sprites"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            throw std::runtime_error(file + ": every sprite needs a 'name'");
        std::string name = s["name"].get<std::string>();
        if (s.contains("sprite")) {
            // A sprite kept in its own image elsewhere under assets/ ("Icons/StarIcon").
            if (!s["sprite"].is_string())
                throw std::runtime_error(file + ": '" + name + ".sprite' must be a path");
            auto single = Sprite::Load(s["sprite"].get<std::string>());
            if (!single)
                throw std::runtime_error(file + ": sprite '" + name +
                                         "' names no image: " + s["sprite"].get<std::string>());
            // Builds a new sprite under the sheet's name for it, sharing the texture and copying
            // the rect and border. Any rect or border written in this entry is not read.
            sprites.push_back(
                std::make_shared<Sprite>(single->texture(), single->rect(), name, single->border()));
            continue;
        }
        if (!tex)
            throw std::runtime_error(file + ": sprite '" + name +
                                     "' has a rect but the sheet has no texture");
        // A missing rect becomes null here, so ReadVec4 reports it by field name.
        glm::vec4 rect = ReadVec4(s.value("rect", nlohmann::json()), file, name + ".rect");
        glm::vec4 border =
            s.contains("border") ? ReadVec4(s["border"], file, name + ".border") : glm::vec4(0);
        // Touching the edge is allowed: x 192 with width 64 fits a texture 256 wide. Zero width or
        // height is not.
        if (rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0 || rect.x + rect.z > tex->width() ||
            rect.y + rect.w > tex->height())
            throw std::runtime_error(file + ": sprite '" + name + "' lies outside its texture");
        // The margins are measured against this sprite's rect, not the whole texture.
        CheckBorder(border, glm::vec2(rect.z, rect.w), file, name + ".border");
        sprites.push_back(std::make_shared<Sprite>(tex, rect, name, border));
    }
    return std::make_shared<SpriteSheet>(fs::path(file).stem().string(), tex, std::move(sprites));
}

std::shared_ptr<SpriteSheet> SpriteSheet::Load(const std::string& path) {
    if (!Resources::IsValidPath(path))
        throw std::runtime_error("sprite sheet path '" + path + "' leaves assets/");
    // Follows the same quiet-miss rule as Sprite::Load, which LoadSprite relies on when it probes
    // for a sheet that may not exist.
    if (!Resources::IsCached(path, typeid(SpriteSheet)) && !Resources::FindFile(path, ".json"))
        return nullptr;
    return Resources::Load<SpriteSheet>(path);
}

namespace {
// The constant exists so that the lambda runs during static initialisation. Resources needs both
// loaders registered before the first Load of either type.
const bool g_loaders = [] {
    Resources::RegisterLoader<Sprite>(LoadSprite);
    Resources::RegisterLoader<SpriteSheet>(LoadSheet);
    // The validator checks these folders by loading their files as sprites; a 9-slice border file
    // (UI/Button.json beside UI/Button.png) is a sprite's, not a data asset.
    AssetValidator::RegisterKind<SpriteSheet>("Sprites/", ".json", "sprite sheet");
    AssetValidator::RegisterKind<Sprite>("UI/", ".png", "sprite");
    AssetValidator::RegisterKind<Sprite>("Icons/", ".png", "sprite");
    AssetValidator::RegisterKind<Sprite>("UI/", ".json", "sprite border (it needs a .png of the same name)");
    AssetValidator::RegisterKind<Sprite>("Icons/", ".json",
                                         "sprite border (it needs a .png of the same name)");
    return true;
}();
}  // namespace

}  // namespace Engine
