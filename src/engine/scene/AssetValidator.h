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
// that type: RegisterKind<SpriteSheet>("Sprites/", ".json") checks every Sprites/*.json as a sheet.
class AssetValidator {
public:
    template <class T>
    static void RegisterKind(const std::string& folder, const std::string& extension) {
        RegisterKind(folder, extension, std::type_index(typeid(T)), typeid(T).name());
    }
    static void RegisterKind(const std::string& folder, const std::string& extension, std::type_index type,
                             std::string typeName);

    static std::vector<AuthoredProblem> CheckFolder(const std::string& root);
    // One file, given relative to root ("Prefabs/GoodsLayer.json").
    static std::vector<AuthoredProblem> CheckFile(const std::string& root, const std::string& relative);
};

}  // namespace Engine
