#pragma once
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/DeferredRelease.h"
#include "core/GameState.h"
#include "core/Inject.h"
#include "core/Injector.h"
#include "core/Module.h"
#include "engine/scene/SceneObject.h"

namespace Game::Core {

// A game state built out of an ordered list of modules. The subclass adds its modules from its own
// Initialize (usually through InitLevelModules) and calls DisposeLevelModules from its own Dispose;
// the base calls neither. Every visit creates fresh modules.
class ModuleGameState : public GameState {
    SHELFMATCH_INJECTABLE(ModuleGameState, GameState)
    SHELFMATCH_INJECT(protected, Core::Injector, _injector)

public:
    void Initialize() override {}
    void Dispose() override {}
    virtual void InitLevelModules() {}

    // Appends the module, injects it, then initialises it; a module whose Initialize fails is still
    // disposed by the next DisposeLevelModules.
    Module<>* AddModule(std::unique_ptr<Module<>> module);
    template <class T, class... Args>
    T* AddModule(Args&&... args) {
        static_assert(std::is_base_of_v<Module<>, T>, "modules derive from Game::Core::Module");
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = module.get();
        AddModule(std::unique_ptr<Module<>>(std::move(module)));
        return raw;
    }
    // Adds a T driving the TView component found (by exact type) on viewHolder; adds nothing and returns
    // null when the object has no such component.
    template <class T, class TView>
    T* AddModuleWithView(const Engine::SceneObject& viewHolder) {
        TView* view = viewHolder.GetComponent<TView>();
        if (!view) return nullptr;
        return AddModule<T>(view);
    }
    template <class T, class TView>
    T* AddModuleWithView(const Engine::Component& viewHolder) {
        return AddModuleWithView<T, TView>(viewHolder.gameObject());
    }

    // Disposes every module, first added first, then empties the list. A failing Dispose stops the walk
    // and leaves the list as it is.
    void DisposeLevelModules();
    // Disposes and removes every module that is a T, last added first.
    template <class T>
    void DisposeModule() {
        for (size_t i = _levelModules.size(); i-- > 0;) {
            if (dynamic_cast<T*>(_levelModules[i].get())) {
                _levelModules[i]->Dispose();
                _releasedModules.Retire(std::move(_levelModules[i]));
                _levelModules.erase(_levelModules.begin() + i);
            }
        }
    }

    const std::vector<std::unique_ptr<Module<>>>& LevelModules() const { return _levelModules; }

protected:
    std::vector<std::unique_ptr<Module<>>> _levelModules;

private:
    // Disposed modules are destroyed on a later frame: the module that ends a level is usually the caller.
    DeferredRelease<Module<>> _releasedModules;
};

}  // namespace Game::Core
