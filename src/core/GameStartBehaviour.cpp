/*
 * Builds the game's root objects, enters the first state and passes frame events to the timer.
 * Managers, their order and the initial state are registered beforehand in function-local statics;
 * StartUp turns them into a new Generation, installs and injects its objects, then enters the
 * state. Reload disposes the running game, sets its Generation and timer aside and calls StartUp
 * again; the next Update destroys what was set aside.
 */
#include "core/GameStartBehaviour.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/ActionExtensions.h"
#include "core/Injector.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"

SHELFMATCH_COMPONENT(Game::Core::GameStartBehaviour);

namespace Game::Core {
namespace {
// Built on first call, so registrations made during static initialisation work whichever source
// file is initialised first.
std::multimap<std::string, std::function<GameStartBehaviour::Owned()>>& RootFactories() {
    static std::multimap<std::string, std::function<GameStartBehaviour::Owned()>> factories;
    return factories;
}
std::vector<std::string>& RootOrder() {
    static std::vector<std::string> order;
    return order;
}
constexpr const char* kGameStateManager = "GameStateManager";
std::function<void(GameStateManager&)>& InitialState() {
    static std::function<void(GameStateManager&)> enter;
    return enter;
}
}  // namespace

// Everything one start-up created; destroyed in reverse order of creation.
struct GameStartBehaviour::Generation {
    std::unique_ptr<Core::Context> context;
    std::vector<Owned> owned;
    // Popping from the back destroys the newest object first, while the context is still alive;
    // the injector, created first, goes last.
    ~Generation() {
        while (!owned.empty()) owned.pop_back();
    }
};

void GameStartBehaviour::AddRootFactory(std::string name, std::function<Owned()> factory) {
    RootFactories().emplace(std::move(name), std::move(factory));
}
void GameStartBehaviour::SetRootObjectOrder(std::vector<std::string> names) {
    RootOrder() = std::move(names);
}
void GameStartBehaviour::SetInitialStateSwitch(std::function<void(GameStateManager&)> enter) {
    InitialState() = std::move(enter);
}

GameStartBehaviour::GameStartBehaviour() = default;
GameStartBehaviour::~GameStartBehaviour() {
    // The timers are members and outlive both steps, so managers are destroyed while their timer
    // still exists.
    _retired.clear();
    _generation.reset();
}

void GameStartBehaviour::Start() {
    StartUp();
}

void GameStartBehaviour::StartUp() {
    _timer = std::make_unique<Timer>();
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetRunInBackground(false);

    _generation = std::make_unique<Generation>();
    auto& generation = *_generation;
    generation.context = std::make_unique<Core::Context>();
    Core::Context& context = *generation.context;

    auto* injector = new Core::Injector(&context);
    generation.owned.push_back({Core::ContextObject(injector),
                                OwnedPtr(injector, [](void* p) { delete static_cast<Core::Injector*>(p); })});
    // A copy, because the state manager's factory is added at each start-up: put in the shared
    // map, it would be there twice after one Reload, and two managers would be made.
    std::multimap<std::string, std::function<Owned()>> factories = RootFactories();
    factories.emplace(kGameStateManager, [] {
        auto* manager = new GameStateManager();
        return Owned{Core::ContextObject(manager),
                     OwnedPtr(manager, [](void* p) { delete static_cast<GameStateManager*>(p); })};
    });
    const std::vector<std::string>& order = RootOrder();
    for (const auto& [name, make] : factories)
        if (std::find(order.begin(), order.end(), name) == order.end())
            throw std::logic_error("GameStartBehaviour: the root object \"" + name +
                                   "\" is registered but has no place in the start-up list");
    for (const std::string& name : order) {
        // Factories that share a name all run, in the order they were registered.
        auto [first, last] = factories.equal_range(name);
        for (auto it = first; it != last; ++it) generation.owned.push_back(it->second());
    }
    std::vector<Core::ContextObject> managers;
    for (auto& o : generation.owned) managers.push_back(o.entry);
    context.Install(managers);

    std::vector<Core::ContextObject> components;
    for (auto& c : gameObject().components()) components.emplace_back(c.get());
    // Installed after the managers, so a component of the same exact type would take over a
    // manager's entry.
    context.Install(components);

    context.Install({_timer.get()});
    // Injection waits until everything is installed, so objects can receive one another whatever
    // their order.
    context.ApplyInstall();

    auto& enter = InitialState();
    if (!enter) throw std::logic_error("GameStartBehaviour: no initial game state is registered");
    enter(*context.Get<GameStateManager>());
    _contextProperty = &context;
}

void GameStartBehaviour::Reload() {
    if (_contextProperty) {
        // The state manager is disposed first, while the context still holds its entries.
        _contextProperty->Get<GameStateManager>()->Dispose();
        _contextProperty->Dispose();
    }
    _contextProperty = nullptr;
    // Reload may run inside a listener of the old timer or a method of an old manager: keep them alive
    // until the next frame.
    if (_generation) _retired.push_back(std::move(_generation));
    // Moved out before StartUp, which assigns a new timer and would otherwise destroy the old one
    // at once.
    _retiredTimer = std::move(_timer);
    StartUp();
}

void GameStartBehaviour::Update() {
    // Clearing comes before the timer runs, so what a timer callback retires through Reload lasts
    // until the next Update.
    if (!_retired.empty()) _retired.clear();
    _retiredTimer.reset();
    if (_timer) _timer->Update();
}
void GameStartBehaviour::LateUpdate() {
    if (_timer) _timer->LateUpdate();
}
void GameStartBehaviour::FixedUpdate() {
    if (_timer) _timer->FixedUpdate();
}
void GameStartBehaviour::OnApplicationPause(bool paused) {
    ActionExtensions::SafeInvoke(APPLICATION_PAUSED, paused);
}
void GameStartBehaviour::OnApplicationQuit() {
    if (APPLICATION_QUIT) APPLICATION_QUIT();
}

}  // namespace Game::Core
