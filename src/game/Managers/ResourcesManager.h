#pragma once
#include <memory>
#include <string>

#include "core/IDisposable.h"

namespace Engine {
class Material;
class Template;
class Sprite;
}  // namespace Engine

namespace Game::Managers {

// The game's fixed resource paths. A path with no resource yields nullptr (the engine logs a warning).
class ResourcesManager : public IDisposable {
public:
    static constexpr const char* GoodMaterialDefaultPath = "Materials/Goods/GoodsMaterial";
    static constexpr const char* GoodMaterialInactivePath = "Materials/Goods/GoodsMaterialInactive";
    static constexpr const char* GoodsLayerPath = "Prefabs/GoodsLayer";
    static constexpr const char* LockIconPath = "Icons/LockIcon";

    std::shared_ptr<Engine::Material> LoadGoodMaterialDefault();   // goods in a front row
    std::shared_ptr<Engine::Material> LoadGoodMaterialInactive();  // goods in back layers
    std::shared_ptr<Engine::Material> LoadMaterial(const std::string& path);
    std::shared_ptr<Engine::Template> LoadGoodsLayer();  // one layer of goods with three holders
    std::shared_ptr<Engine::Sprite> LoadLockIcon();
    // Drops the cached asset at `path`; holders of it keep their copy alive.
    void ReleaseAsset(const std::string& path);
    void Dispose() override {}
};

}  // namespace Game::Managers
