/*
 * Adds modules to a game state and disposes them, handing the disposed ones to a deferred release.
 */
#include "core/ModuleGameState.h"

#include <stdexcept>

namespace Game::Core {

Module<>* ModuleGameState::AddModule(std::unique_ptr<Module<>> module) {
    if (!module) throw std::invalid_argument("ModuleGameState.AddModule: empty module");
    if (!_injector) throw std::logic_error("ModuleGameState.AddModule: the state has no injector");
    // Frees modules retired in earlier frames; those retired in this frame stay.
    _releasedModules.ReleaseOld();
    Module<>* raw = module.get();
    _levelModules.push_back(std::move(module));
    _injector->Inject(raw);
    raw->Initialize();
    return raw;
}

void ModuleGameState::DisposeLevelModules() {
    for (auto& module : _levelModules) module->Dispose();
    // A second pass, so modules can still reach one another while the first disposes them.
    for (auto& module : _levelModules) _releasedModules.Retire(std::move(module));
    _levelModules.clear();
}

}  // namespace Game::Core
