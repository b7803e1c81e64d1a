#pragma once
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/ObjectTreeLoader.h"

namespace Engine {

// Checks every asset file under an assets folder without running anything: scenes (Scenes/*.json) and
// templates (Prefabs/*.json) are built in dry-run mode, data assets (JSON with a "type") are loaded,
// other JSON files (sprite sidecars) must parse, text files must be readable and PNG images must decode.
// While it runs, resource paths resolve inside the checked folder.
// Modules that own a file kind register it, and the validator loads those files through Resources as
// that type: RegisterKind<SpriteSheet>("Sprites/", ".json", "sprite sheet") checks every Sprites/*.json
// as a sheet (registered at static initialisation, next to the loader). A file a kind claims is never
// read as a scene, template or data asset; the longest matching folder wins.
class AssetValidator {
public:
    // typeName reads in "does not load as a <typeName>".
    template <class T>
    static void RegisterKind(const std::string& folder, const std::string& extension, std::string typeName) {
        RegisterKind(folder, extension, std::type_index(typeid(T)), std::move(typeName));
    }
    static void RegisterKind(const std::string& folder, const std::string& extension, std::type_index type,
                             std::string typeName);

    static std::vector<AuthoredProblem> CheckFolder(const std::string& root);
    // One file, given relative to root ("Prefabs/GoodsLayer.json").
    static std::vector<AuthoredProblem> CheckFile(const std::string& root, const std::string& relative);
};

}  // namespace Engine
