/*
 * Turns a path and a type into a shared asset. A request tries the cache first, then checks the
 * path, picks a loader, runs it and stores the result. Loaders call back into the same entry point
 * for what they depend on, so one recursive mutex stays held through a whole nested load and a set
 * of keys in progress catches cycles. An absent asset comes back as null with a warning, while a
 * broken one leaves as an exception; neither is cached.
 */
#include "engine/platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/scene/AuthoredDataError.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonFieldBinder.h"

namespace Engine {
namespace {
using Key = std::pair<std::string, std::type_index>;
using KeyView = std::pair<std::string_view, std::type_index>;
// Lets a lookup name its path without copying it into a key (most loads are cache hits from template
// copies), and hashes it rather than comparing long paths that share their folders.
struct KeyHash {
    using is_transparent = void;
    template <class K>
    size_t operator()(const K& k) const {
        // Both key forms hash through string_view, so a stored Key and a KeyView with the same
        // contents get the same hash, which the lookup without a copy relies on.
        return std::hash<std::string_view>()(std::string_view(k.first)) * 31 + k.second.hash_code();
    }
};
struct KeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return std::string_view(a.first) == std::string_view(b.first) && a.second == b.second;
    }
};

struct State {
    std::recursive_mutex mutex;  // loaders load their own dependencies through Resources
    std::unordered_map<std::type_index, Resources::Loader> loaders;
    std::unordered_map<Key, std::shared_ptr<void>, KeyHash, KeyEqual> cache;
    // Keys whose loader is running now; an entry lives only for the duration of that call.
    std::set<Key> loading;
};
// Built on first use, so loaders can register from static initialisers whatever order the
// translation units start in.
State& S() {
    static State s;
    return s;
}

// Null means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Data assets: {"type": "<ShortName>", ...fields}, bound over the root object.
std::shared_ptr<void> LoadDataAsset(const AssetTypeRegistry::Entry& entry, const std::string& path) {
    auto file = Resources::FindFile(path, ".json");
    if (!file) return nullptr;
    auto text = ReadFile(*file);
    if (!text) throw AuthoredDataError(*file, "", "", "cannot be read");
    // Exceptions are switched off here so that a syntax error, or an empty file, is reported with
    // the file's name.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) throw AuthoredDataError(*file, "", "", "does not parse as JSON");
    if (!root.is_object()) throw AuthoredDataError(*file, "", "", "a data asset is a JSON object");
    auto type = root.find("type");
    if (type == root.end()) throw AuthoredDataError(*file, "", "type", "missing field");
    // The string test comes first because get<std::string>() throws its own error on, say, a
    // number.
    if (!type->is_string() || type->get<std::string>() != entry.name)
        throw AuthoredDataError(*file, "", "type", "expected \"" + entry.name + "\", found " + type->dump());
    const std::string rootPath;  // a data asset's fields sit on its root object
    JsonFieldBinder binder(root, *file, rootPath, "", nullptr);
    auto asset = entry.create(binder);
    // "type" was read straight from the root above, not through the binder, so it is named here as
    // a known key.
    binder.CheckUnknownKeys({"type"});
    return asset;
}

std::shared_ptr<TextAsset> LoadText(const std::string& path) {
    auto file = Resources::FindFile(path, ".txt");
    if (!file) return nullptr;
    auto text = ReadFile(*file);
    if (!text) throw std::runtime_error(*file + ": cannot be read");
    return std::make_shared<TextAsset>(TextAsset{std::move(*text)});
}

// The comma expression gives the void call a value, so registration runs as this constant is
// initialised.
const bool textRegistered = (Resources::RegisterLoader<TextAsset>(LoadText), true);
}  // namespace

bool Resources::IsValidPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // Compares whole parts: "a/../b" yields "a", then ".." and is refused, while "a..b" passes.
    // With "a/" the last start equals the size and yields an empty part, which is accepted.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string Resources::AssetsRoot() {
    return Application::assetsPath();
}

std::optional<std::string> Resources::FindFile(const std::string& path, const std::string& extension) {
    if (!IsValidPath(path)) return std::nullopt;
    std::string full = AssetsRoot() + "/" + path + extension;
    // With an error code the check returns false instead of throwing when the file system reports
    // an error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
    return full;
}

void Resources::RegisterLoaderUntyped(std::type_index type, Loader loader) {
    // A later registration for the same type replaces the earlier one; assets already cached stay.
    std::lock_guard lock(S().mutex);
    S().loaders.insert_or_assign(type, std::move(loader));
}

bool Resources::HasLoader(std::type_index type) {
    std::lock_guard lock(S().mutex);
    return S().loaders.count(type) > 0 || AssetTypeRegistry::Find(type) != nullptr;
}

std::shared_ptr<void> Resources::LoadUntyped(const std::string& path, std::type_index type) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Needs no path check: only paths that passed it are ever stored.
    if (auto it = s.cache.find(KeyView{path, type}); it != s.cache.end()) return it->second;
    Key key{path, type};
    if (!IsValidPath(path)) {
        EngineLog::Write(LogLevel::Warning, "Resources: invalid resource path '" + path + "'");
        return nullptr;
    }
    Loader loader;
    if (auto it = s.loaders.find(type); it != s.loaders.end()) {
        // Copied, so the running loader survives its map entry being replaced during the load. A
        // registered loader wins over a data asset type.
        loader = it->second;
    } else if (auto* entry = AssetTypeRegistry::Find(type)) {
        loader = [entry](const std::string& p) { return LoadDataAsset(*entry, p); };
    } else {
        EngineLog::Write(LogLevel::Warning,
                         "Resources: no loader for the type of '" + path + "' (" + type.name() + ")");
        return nullptr;
    }
    // Other threads wait at the mutex, so a key already present comes from this thread's own call
    // chain: A loads B, B loads A, and the second A throws.
    if (!s.loading.insert(key).second) throw std::runtime_error("Resources: '" + path + "' refers to itself");
    std::shared_ptr<void> asset;
    try {
        asset = loader(path);
    } catch (...) {
        // Without this, the next attempt after a failed load would be reported as a
        // self-reference.
        s.loading.erase(key);
        throw;
    }
    s.loading.erase(key);
    // Absence is not remembered: each later request searches, and warns, again.
    if (!asset) {
        EngineLog::Write(LogLevel::Warning, "Resources: no asset at path '" + path + "'");
        return nullptr;
    }
    s.cache.emplace(key, asset);
    return asset;
}

void Resources::ReleaseAsset(const std::string& path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Scans the whole cache, since the hash covers path and type together and the type is unknown
    // here. Dependencies cached under their own paths stay.
    std::erase_if(s.cache, [&](const auto& e) { return e.first.first == path; });
}

void Resources::ReleaseAssetUntyped(const void* asset) {
    if (!asset) return;
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.cache, [&](const auto& e) { return e.second.get() == asset; });
}

bool Resources::IsCached(const std::string& path, std::type_index type) {
    std::lock_guard lock(S().mutex);
    return S().cache.count(KeyView{path, type}) > 0;
}

void Resources::UnloadAll() {
    std::lock_guard lock(S().mutex);
    // Loaders stay registered, so assets can be loaded again afterwards.
    S().cache.clear();
}

}  // namespace Engine
