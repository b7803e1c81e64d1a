#pragma once
#include <glm/vec3.hpp>

#include "core/Inject.h"
#include "core/Module.h"
#include "gameplay/Fwd.h"
#include "gameplay/Modules/Fwd.h"
#include "gameplay/Modules/UISpritesModuleView.h"

namespace Game::Modules {

// Flies a star from the screen point of every award to the star counter.
class UISpritesModule : public Game::Core::Module<UISpritesModuleView> {
    SHELFMATCH_INJECTABLE(UISpritesModule, Game::Core::Module<UISpritesModuleView>)
    SHELFMATCH_INJECT(private, Gameplay::GameView, _gameView)
    SHELFMATCH_INJECT(private, Game::Modules::UISpriteManager, _UISpriteManager)

public:
    explicit UISpritesModule(UISpritesModuleView* view) : Module(view) {}
    void Initialize() override;
    void Dispose() override;

    void OnSpawnUISprites(int count, glm::vec3 worldPosition);
    // A star reached the counter: its sound, and the counter may show it.
    void OnOneSpriteMoveComplete();
};

}  // namespace Game::Modules
