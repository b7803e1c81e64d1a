#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/Context.h"
#include "core/GameStateManager.h"
#include "core/Timer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Game::Core {

// The entry component on the game scene's root object. At start it builds the frame timer and the root
// context, installs the long-lived managers (the injector first, then the game state manager and every
// manager registered with SHELFMATCH_ROOT_OBJECT, in the order the composition root names), then every
// component of its own object and the timer, applies the installation and enters the initial game state
// the composition root names. Afterwards it only forwards the engine's frame notifications to the timer.
class GameStartBehaviour : public Engine::Component {
public:
    GameStartBehaviour();
    ~GameStartBehaviour() override;

    Callback<bool> APPLICATION_PAUSED;  // true when paused, false when resumed
    Callback<> APPLICATION_QUIT;

    Core::Context* Context() const { return _contextProperty; }
    void SetContext(Core::Context* context) { _contextProperty = context; }
    Timer* GetTimer() const { return _timer.get(); }

    // Tears the game down (game state manager, then the root context) and runs start-up again.
    void Reload();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Registration, done at static-initialisation time by the layers that own the managers.
    template <class T>
    static bool RegisterRootObject(const char* name) {
        AddRootFactory(name, [] {
            auto* object = new T();
            return Owned{Core::ContextObject(object),
                         OwnedPtr(object, [](void* p) { delete static_cast<T*>(p); })};
        });
        return true;
    }
    // The start-up list after the injector: names given to SHELFMATCH_ROOT_OBJECT and "GameStateManager".
    // A registered manager left out is an error at start-up; a named one nobody registered is skipped.
    static void SetRootObjectOrder(std::vector<std::string> names);
    template <class TState>
    static bool SetInitialState() {
        SetInitialStateSwitch([](GameStateManager& manager) { manager.SwitchToState<TState>(); });
        return true;
    }

    // An object start-up created, with its deleter.
    using OwnedPtr = std::unique_ptr<void, void (*)(void*)>;
    struct Owned {
        Core::ContextObject entry;
        OwnedPtr owner;
    };

private:
    struct Generation;

    static void AddRootFactory(std::string name, std::function<Owned()> factory);
    static void SetInitialStateSwitch(std::function<void(GameStateManager&)> enter);

    void StartUp();

    std::unique_ptr<Timer> _timer;
    std::unique_ptr<Generation> _generation;            // the root context and the objects start-up created
    std::vector<std::unique_ptr<Generation>> _retired;  // torn down by Reload; destroyed next frame
    std::unique_ptr<Timer> _retiredTimer;
    Core::Context* _contextProperty = nullptr;
};

}  // namespace Game::Core

// Adds a manager to the entry component's first install batch, e.g. in HudManager.cpp:
//   SHELFMATCH_ROOT_OBJECT(Game::UI::Core::HudManager, HudManager);
#define SHELFMATCH_ROOT_OBJECT(Type, name)                                   \
    static const bool SHELFMATCH_CONCAT(shelfmatch_root_object_, __LINE__) = \
        ::Game::Core::GameStartBehaviour::RegisterRootObject<Type>(#name)
