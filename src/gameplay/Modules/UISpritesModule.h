// Minimal until its screen/module lands.
#pragma once
#include "core/Module.h"
#include "gameplay/Modules/UISpritesModuleView.h"

namespace Game::Modules {

class UISpritesModule : public Game::Core::Module<UISpritesModuleView> {
public:
    explicit UISpritesModule(UISpritesModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
};

}  // namespace Game::Modules
