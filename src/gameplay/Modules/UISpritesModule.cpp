/*
 * Connects spawn requests to the view that flies the stars, and keeps the count of stars in
 * flight. A request raises the count and starts the stars at the projected screen point; each
 * arrival plays a sound and lowers it.
 */
#include "gameplay/Modules/UISpritesModule.h"

#include "engine/render/Camera.h"
#include "gameplay/Feedback/SoundEffects.h"
#include "gameplay/GameView.h"
#include "gameplay/Modules/UISpriteManager.h"

namespace Game::Modules {

void UISpritesModule::Initialize() {
    _view->ON_ONE_SPRITE_MOVE_COMPLETE.Add(Core::Callback(this, &UISpritesModule::OnOneSpriteMoveComplete));
    _UISpriteManager->ON_SPAWN_UI_SPRITES.Add(Core::Callback(this, &UISpritesModule::OnSpawnUISprites));
}

void UISpritesModule::Dispose() {
    _view->ON_ONE_SPRITE_MOVE_COMPLETE.Remove(
        Core::Callback(this, &UISpritesModule::OnOneSpriteMoveComplete));
    _UISpriteManager->ON_SPAWN_UI_SPRITES.Remove(Core::Callback(this, &UISpritesModule::OnSpawnUISprites));
    _UISpriteManager->ClearStarsInFlight();
}

void UISpritesModule::OnOneSpriteMoveComplete() {
    Feedback::SoundEffects::Play(Feedback::SoundEffects::Sound::Star);
    _UISpriteManager->FireStarLanded();
}

void UISpritesModule::OnSpawnUISprites(int count, glm::vec3 worldPosition) {
    // Counted before spawning, because a spawn without a pooled sprite reports its landing at
    // once. The count stops at zero, so the reverse order would leave it one too high.
    _UISpriteManager->AddStarsInFlight(count);
    _view->SpawnParticles(count, _gameView->Camera->WorldToScreenPoint(worldPosition));
}

}  // namespace Game::Modules
