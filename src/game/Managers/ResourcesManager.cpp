/*
 * Turns the game's fixed resource paths into typed engine loads. The two goods materials go
 * through LoadMaterial, which also accepts a caller's own path, while the layer and the icon ask
 * the engine directly. This class keeps no reference to what it loads: the caller gets the shared
 * pointer.
 */
#include "game/Managers/ResourcesManager.h"

#include "core/GameStartBehaviour.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

namespace Game::Managers {

std::shared_ptr<Engine::Material> ResourcesManager::LoadGoodMaterialDefault() {
    return LoadMaterial(kGoodMaterialDefaultPath);
}
std::shared_ptr<Engine::Material> ResourcesManager::LoadGoodMaterialInactive() {
    return LoadMaterial(kGoodMaterialInactivePath);
}
std::shared_ptr<Engine::Material> ResourcesManager::LoadMaterial(const std::string& path) {
    return Engine::Resources::Load<Engine::Material>(path);
}
std::shared_ptr<Engine::Template> ResourcesManager::LoadGoodsLayer() {
    return Engine::Resources::Load<Engine::Template>(kGoodsLayerPath);
}
std::shared_ptr<Engine::Sprite> ResourcesManager::LoadLockIcon() {
    return Engine::Resources::Load<Engine::Sprite>(kLockIconPath);
}
// Releases by path, for a caller that holds no pointer to the asset.
void ResourcesManager::ReleaseAsset(const std::string& path) {
    Engine::Resources::ReleaseAsset(path);
}

SHELFMATCH_ROOT_OBJECT(Game::Managers::ResourcesManager, ResourcesManager);

}  // namespace Game::Managers
