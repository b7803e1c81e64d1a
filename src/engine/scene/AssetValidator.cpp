/*
 * Checks asset files by running them through the loaders and reports what goes wrong as a list of
 * AuthoredProblem. CheckFolder gathers the files under a root and passes each to CheckFile, which
 * points Resources at that root for the length of the check. A file is tried first against the
 * kinds added by RegisterKind, then by its extension, with CheckJson sorting JSON by folder or by
 * its "type" field. Exceptions from the loaders become entries in the list, so one bad file does
 * not stop the rest.
 */
#include "engine/scene/AssetValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {
// Loaders' own messages often start with the file already.
std::string WithoutFile(const std::string& file, std::string message) {
    // The extra 2 covers the ": ". For file "a/b.png", the message "a/b.png: not a readable image"
    // loses 9 characters and becomes "not a readable image"; the file has its own field in the
    // problem.
    if (message.starts_with(file + ": ")) message.erase(0, file.size() + 2);
    return message;
}

struct Kind {
    std::string folder, extension;
    std::type_index type;
    std::string typeName;
};
std::vector<Kind>& Kinds() {
    // A function-local static is built on first call, so RegisterKind works from static
    // initialisers in other files whatever order they run in.
    static std::vector<Kind> kinds;
    return kinds;
}

// Loads the file as its registered kind; nullopt when no kind claims it.
std::optional<std::vector<AuthoredProblem>> CheckKind(const std::string& root, const std::string& relative) {
    const std::string ext = fs::path(relative).extension().string();
    const Kind* best = nullptr;
    // The longest matching folder wins: with "Data/" and "Data/Levels/" both registered for .txt,
    // "Data/Levels/1.txt" goes to the second. On a tie the kind registered first stays.
    for (auto& k : Kinds())
        if (k.extension == ext && relative.starts_with(k.folder) &&
            (!best || k.folder.size() > best->folder.size()))
            best = &k;
    if (!best) return std::nullopt;
    const std::string file = root + "/" + relative;
    // Resources are asked for by path without extension, so "Data/Levels/1.txt" is loaded as
    // "Data/Levels/1".
    const std::string path = relative.substr(0, relative.size() - ext.size());
    try {
        if (!Resources::LoadUntyped(path, best->type))
            return std::vector<AuthoredProblem>{{file, "", "", "does not load as a " + best->typeName}};
    } catch (const AuthoredDataError& e) {
        // The error names its own file, which can differ from the one being checked, for instance
        // a template it instances.
        return std::vector<AuthoredProblem>{{e.file(), e.objectPath(), e.field(), e.message()}};
    } catch (const std::exception& e) {
        return std::vector<AuthoredProblem>{{file, "", "", WithoutFile(file, e.what())}};
    }
    // Empty means claimed and fine, while nullopt means unclaimed; CheckFile goes on to its
    // extension checks only for nullopt.
    return std::vector<AuthoredProblem>{};
}

// Points Resources at the checked folder and gives the old folder back afterwards.
struct AssetsRootScope {
    // Member initialisers run before the constructor body, so this holds the old path before
    // SetAssetsPath replaces it.
    std::string previous = Application::assetsPath();
    explicit AssetsRootScope(const std::string& root) {
        // Unloading at both switches keeps assets loaded from one folder from being served while
        // the other is current. The destructor also runs when a check throws.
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
    // Scenes and prefabs are checked from the parsed document; only typed data assets below go
    // through Resources.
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
        // Drops the 5 characters of ".json", so this function must only be given files with that
        // extension.
        std::string path = relative.substr(0, relative.size() - 5);
        try {
            Resources::LoadUntyped(path, entry->type);
        } catch (const AuthoredDataError& e) {
            return {{e.file(), e.objectPath(), e.field(), e.message()}};
        } catch (const std::exception& e) {
            return {{file, "", "", WithoutFile(file, e.what())}};
        }
    }
    return {};  // a sidecar (sprite borders and the like): parsing is all there is to check here
}
}  // namespace

void AssetValidator::RegisterKind(const std::string& folder, const std::string& extension,
                                  std::type_index type, std::string typeName) {
    // The folder is compared as a plain prefix, so it needs its trailing slash: "Levels" would
    // also claim "LevelsOld/1.txt". The extension includes its dot.
    Kinds().push_back({folder, extension, type, std::move(typeName)});
}

std::vector<AuthoredProblem> AssetValidator::CheckFile(const std::string& root, const std::string& relative) {
    AssetsRootScope scope(root);
    const std::string ext = fs::path(relative).extension().string();
    const std::string file = root + "/" + relative;
    // Registered kinds come first, so one can take over .json, .txt or .png files in its folder
    // from the general checks below.
    if (auto claimed = CheckKind(root, relative)) return *claimed;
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
    // Paths are stored relative to root with forward slashes on every platform, which the
    // "Scenes/" and folder prefix tests depend on: root "assets" turns "assets/Scenes/Menu.json"
    // into "Scenes/Menu.json".
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).generic_string());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<AuthoredProblem> problems;
    // Name conflicts belong to no asset file, so they are added once here under a label in place
    // of a path.
    for (auto& name : ComponentRegistry::Conflicts())
        problems.push_back({"(component registry)", "", name, "two component types share this name"});
    for (auto& name : AssetTypeRegistry::Conflicts())
        problems.push_back({"(data asset registry)", "", name, "two data asset types share this name"});
    for (auto& f : files) {
        if (fs::path(f).filename().string() == "README.md") continue;
        // A template's problem shows up again in each file that instances it: report it once.
        for (auto& p : CheckFile(root, f))
            if (std::find_if(problems.begin(), problems.end(), [&](const AuthoredProblem& q) {
                    // Problems count as equal when their whole text matches, so two different
                    // faults in one file are both kept.
                    return q.ToString() == p.ToString();
                }) == problems.end())
                problems.push_back(p);
    }
    return problems;
}

}  // namespace Engine
