#include "engine/scene/AssetValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {
// Points Resources at the checked folder and gives the old folder back afterwards.
struct AssetsRootScope {
    std::string previous = Application::assetsPath();
    explicit AssetsRootScope(const std::string& root) {
        Resources::UnloadAll();
        Application::SetAssetsPath(root);
    }
    ~AssetsRootScope() {
        Resources::UnloadAll();
        Application::SetAssetsPath(previous);
    }
};

std::vector<AuthoredProblem> CheckJson(const std::string& root, const std::string& relative) {
    const std::string file = root + "/" + relative;
    nlohmann::json doc;
    try {
        doc = ObjectTreeLoader::ParseFile(file);
    } catch (const AuthoredDataError& e) {
        return {{e.file(), e.objectPath(), e.field(), e.message()}};
    }
    if (relative.starts_with("Scenes/")) return ObjectTreeLoader::CheckScene(doc, file);
    if (relative.starts_with("Prefabs/")) {
        if (!doc.is_object()) return {{file, "", "", "a template is one JSON object (its root object)"}};
        return ObjectTreeLoader::CheckTree(doc, file);
    }
    if (doc.is_object() && doc.contains("type")) {
        const auto& type = doc["type"];
        const AssetTypeRegistry::Entry* entry =
            type.is_string() ? AssetTypeRegistry::Find(type.get<std::string>()) : nullptr;
        if (!entry) return {{file, "", "type", "unknown data asset type " + type.dump()}};
        std::string path = relative.substr(0, relative.size() - 5);
        try {
            Resources::LoadUntyped(path, entry->type);
        } catch (const AuthoredDataError& e) {
            return {{e.file(), e.objectPath(), e.field(), e.message()}};
        } catch (const std::exception& e) {
            return {{file, "", "", e.what()}};
        }
    }
    return {};  // a sidecar (sprite borders and the like): parsing is all there is to check here
}
}  // namespace

std::vector<AuthoredProblem> AssetValidator::CheckFile(const std::string& root, const std::string& relative) {
    AssetsRootScope scope(root);
    const std::string ext = fs::path(relative).extension().string();
    const std::string file = root + "/" + relative;
    if (ext == ".json") return CheckJson(root, relative);
    if (ext == ".txt") {
        std::ifstream in(file, std::ios::binary);
        if (!in) return {{file, "", "", "cannot be read"}};
    }
    if (ext == ".png" && !Texture::Load(file)) return {{file, "", "", "does not decode as an image"}};
    return {};
}

std::vector<AuthoredProblem> AssetValidator::CheckFolder(const std::string& root) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return {{root, "", "", "is not a folder"}};
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).generic_string());
    std::sort(files.begin(), files.end());
    std::vector<AuthoredProblem> problems;
    for (auto& name : ComponentRegistry::Conflicts())
        problems.push_back({"(component registry)", "", name, "two component types share this name"});
    for (auto& name : AssetTypeRegistry::Conflicts())
        problems.push_back({"(data asset registry)", "", name, "two data asset types share this name"});
    for (auto& f : files) {
        if (fs::path(f).filename().string() == "README.md") continue;
        auto p = CheckFile(root, f);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    return problems;
}

}  // namespace Engine
