#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace Engine {

// A text file under assets/ ("My/lang" -> assets/My/lang.txt).
struct TextAsset {
    std::string text;
};

// Loads assets by path relative to assets/ (Application::assetsPath()), without extension, and caches
// them per (path, type) until ReleaseAsset or UnloadAll. A missing path yields nullptr and a warning
// naming the path, as the game's callers expect; a file that exists but is broken throws with the file
// and field named (AuthoredDataError for JSON files).
// Paths are "/"-separated, relative and never climb out of assets/ ("..", absolute paths and
// backslashes are refused like a missing path).
// Loaders per asset type are registered by the engine modules that own the types (templates, materials,
// meshes, textures, sprites, text, data assets); each loader is given the path and finds its own file
// with FindFile. RegisterLoader may be called from static initialisers. Types registered with
// SHELFMATCH_ASSET need no loader: they load from "<path>.json" (see assets/README.md).
class Resources {
public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& path)>;

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadUntyped(path, std::type_index(typeid(T))));
    }
    static std::shared_ptr<void> LoadUntyped(const std::string& path, std::type_index type);
    // Drops the cached asset (every type at that path); the next Load reads it again. Holders of the
    // shared_ptr keep their copy alive.
    static void ReleaseAsset(const std::string& path);
    template <class T>
    static void ReleaseAsset(const std::shared_ptr<T>& asset) {
        ReleaseAssetUntyped(std::static_pointer_cast<const void>(asset).get());
    }
    static void ReleaseAssetUntyped(const void* asset);
    static bool IsCached(const std::string& path, std::type_index type);
    static void UnloadAll();

    // Registers the loader for T. A loader returns nullptr when it finds no file for the path.
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        RegisterLoaderUntyped(std::type_index(typeid(T)), [loader](const std::string& p) {
            return std::static_pointer_cast<void>(loader(p));
        });
    }
    static void RegisterLoaderUntyped(std::type_index type, Loader loader);
    // A registered loader or a registered data asset type.
    static bool HasLoader(std::type_index type);
    // Whether the path is a safe relative resource path.
    static bool IsValidPath(const std::string& path);

    // Full path of "<assets>/<path><ext>" if that file exists.
    static std::optional<std::string> FindFile(const std::string& path, const std::string& extension);
    static std::string AssetsRoot();
};

}  // namespace Engine
