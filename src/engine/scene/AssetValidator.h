#pragma once
#include <string>
#include <vector>

#include "engine/scene/ObjectTreeLoader.h"

namespace Engine {

// Checks every asset file under an assets folder without running anything: scenes (Scenes/*.json) and
// templates (Prefabs/*.json) are built in dry-run mode, data assets (JSON with a "type") are loaded,
// other JSON files (sprite sidecars) must parse, text files must be readable and PNG images must decode.
// While it runs, resource paths resolve inside the checked folder.
class AssetValidator {
public:
    static std::vector<AuthoredProblem> CheckFolder(const std::string& root);
    // One file, given relative to root ("Prefabs/GoodsLayer.json").
    static std::vector<AuthoredProblem> CheckFile(const std::string& root, const std::string& relative);
};

}  // namespace Engine
