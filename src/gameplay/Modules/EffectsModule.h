// Minimal until its screen/module lands.
#pragma once
#include "core/Module.h"
#include "gameplay/Modules/EffectsModuleView.h"

namespace Game::Modules {

class EffectsModule : public Game::Core::Module<EffectsModuleView> {
public:
    explicit EffectsModule(EffectsModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
};

}  // namespace Game::Modules
