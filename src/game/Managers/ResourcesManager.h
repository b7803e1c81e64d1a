#pragma once
#include <memory>
#include <string>

#include "core/IDisposable.h"
#include "engine/Fwd.h"

namespace Game::Managers {

// The game's fixed resource paths. A path with no resource yields nullptr (the engine logs a warning).
class ResourcesManager : public Core::IDisposable {
public:
    static constexpr const char* kGoodMaterialDefaultPath = "Materials/Goods/GoodsMaterial";
    static constexpr const char* kGoodMaterialInactivePath = "Materials/Goods/GoodsMaterialInactive";
    static constexpr const char* kGoodsLayerPath = "Prefabs/GoodsLayer";
    static constexpr const char* kLockIconPath = "Icons/LockIcon";

    std::shared_ptr<Engine::Material> LoadGoodMaterialDefault();   // goods in a front row
    std::shared_ptr<Engine::Material> LoadGoodMaterialInactive();  // goods in back layers
    std::shared_ptr<Engine::Material> LoadMaterial(const std::string& path);
    std::shared_ptr<Engine::Template> LoadGoodsLayer();  // one layer of goods with three holders
    std::shared_ptr<Engine::Sprite> LoadLockIcon();
    // Drops a loaded asset (or the one cached at `path`) from the cache; holders keep their copy alive.
    template <class T>
    void ReleaseAsset(const std::shared_ptr<T>& asset) {
        ReleaseAssetUntyped(std::static_pointer_cast<const void>(asset).get());
    }
    void ReleaseAsset(const std::string& path);
    void Dispose() override {}

private:
    static void ReleaseAssetUntyped(const void* asset);
};

}  // namespace Game::Managers
