/*
 * Builds materials from JSON and registers their loader with Resources during static
 * initialisation. The loader finds and parses the file, then hands the object to FromJson, which
 * starts from a default Material, overwrites the fields that are present and throws at the first
 * bad one. A texture named in the JSON is loaded through Resources in the same call, so a material
 * is returned complete or not at all.
 */
#include "engine/render/Material.h"

#include <fstream>
#include <stdexcept>

#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetValidator.h"
#include "engine/scene/AuthoredDataError.h"

namespace Engine {

namespace {
[[noreturn]] void Fail(const std::string& source, const std::string& field, const std::string& what) {
    throw AuthoredDataError(source, "", field, what);
}

void ReadFloat(const nlohmann::json& j, const char* key, float& out, const std::string& source) {
    auto it = j.find(key);
    // A missing key keeps the value already in out, which is the material's default. An explicit
    // null is present but not a number, so it fails.
    if (it == j.end()) return;
    if (!it->is_number()) Fail(source, key, "must be a number");
    out = it->get<float>();
}

void ReadColor(const nlohmann::json& j, const char* key, Color& out, const std::string& source) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        if (auto c = Color::FromHex(it->get<std::string>())) {
            out = *c;
            return;
        }
    } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        // Alpha starts at 1, so a three-element array gives an opaque colour.
        float f[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t k = 0; k < it->size(); ++k) {
            // Once one element is not a number ok stays false, so no later element is converted
            // and out is left untouched.
            ok = ok && (*it)[k].is_number();
            if (ok) f[k] = (*it)[k].get<float>();
        }
        if (ok) {
            out = {f[0], f[1], f[2], f[3]};
            return;
        }
    }
    // Reached by a malformed hex string, a wrong array length, a non-numeric element and any other
    // JSON type.
    Fail(source, key, "must be \"#RRGGBB[AA]\" or [r, g, b, a]");
}
}  // namespace

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, const std::string& source) {
    // Needed because find() on a non-object finds nothing: a JSON array would otherwise pass as a
    // material made of defaults.
    if (!j.is_object()) throw std::runtime_error(source + ": a material must be a JSON object");
    auto m = std::make_shared<Material>(source);
    if (auto it = j.find("shader"); it != j.end()) {
        // A shader that is not a string matches neither name and so ends in the same error as an
        // unknown one.
        std::string s = it->is_string() ? it->get<std::string>() : "";
        if (s == "Lit")
            m->shader = MaterialShader::Lit;
        else if (s == "Unlit")
            m->shader = MaterialShader::Unlit;
        else
            Fail(source, "shader", "must be \"Lit\" or \"Unlit\"");
    }
    ReadColor(j, "color", m->color, source);
    ReadColor(j, "haze", m->haze, source);
    ReadFloat(j, "specular", m->specular, source);
    ReadFloat(j, "shininess", m->shininess, source);
    ReadFloat(j, "rim", m->rim, source);
    ReadFloat(j, "brightness", m->brightness, source);
    ReadFloat(j, "saturation", m->saturation, source);
    if (auto it = j.find("renderQueue"); it != j.end()) {
        // A number written with a fraction, such as 2000.0, is rejected too.
        if (!it->is_number_integer()) Fail(source, "renderQueue", "must be an integer");
        m->renderQueue = it->get<int>();
    }
    if (auto it = j.find("lighterMesh"); it != j.end()) {
        if (!it->is_boolean()) Fail(source, "lighterMesh", "must be true or false");
        m->lighterMesh = it->get<bool>();
    }
    // Here null means no texture, the same as leaving the key out; the other keys treat null as an
    // error.
    if (auto it = j.find("texture"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) Fail(source, "texture", "must be a resource path");
        const std::string path = it->get<std::string>();
        try {
            m->mainTexture = Resources::Load<Texture>(path);
        } catch (const std::exception& e) {
            // Rethrown as an error on this material's field, so the message names the material
            // that asked for the texture. A load that returns null gets its own message below.
            Fail(source, "texture", e.what());
        }
        if (!m->mainTexture) Fail(source, "texture", "no image at '" + path + "'");
    }
    return m;
}

// Materials load from "<path>.json" under assets/ ("Materials/Goods/GoodsMaterial").
namespace {
// The constant exists for its initialiser, which does the registering as a side effect.
const bool registered = [] {
    Resources::RegisterLoader<Material>([](const std::string& path) -> std::shared_ptr<Material> {
        auto file = Resources::FindFile(path, ".json");
        // A missing file returns null, while a file that exists but is broken throws, so callers
        // can tell the two apart.
        if (!file) return nullptr;
        std::ifstream in(*file);
        // With exceptions switched off a syntax error yields a discarded value, which lets the
        // error below name the file.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) throw std::runtime_error(*file + ": not valid JSON");
        auto m = Material::FromJson(j, *file);
        // Errors from FromJson cite the file on disk, but the finished material is named by its
        // resource path.
        m->name = path;
        return m;
    });
    AssetValidator::RegisterKind<Material>("Materials/", ".json", "material");
    return true;
}();
}  // namespace

}  // namespace Engine
