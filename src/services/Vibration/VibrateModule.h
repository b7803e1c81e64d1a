// Minimal until its screen/module lands.
#pragma once
#include "core/Module.h"

namespace Game::Services {

class VibrateModule : public Game::Core::Module<> {
public:
    void Initialize() override {}
    void Dispose() override {}
};

}  // namespace Game::Services
