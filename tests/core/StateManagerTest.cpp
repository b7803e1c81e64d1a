/*
 * Checks state switching and module lifetime by comparing call logs. The recording states and
 * modules append "init" and "dispose" lines to the shared g_calls, while the fixture collects in
 * changes the name of the state passed to each CHANGE_STATE call, so a test can tell what ran from
 * what was announced. The fixture fills the context before a test switches states, because
 * entering a state injects it from there. The module tests go round the manager: they inject a
 * module state themselves, then call Initialize and Dispose directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/Context.h"
#include "core/GameStateManager.h"
#include "core/Injector.h"
#include "core/ModuleGameState.h"
#include "engine/scene/Scene.h"
// The real collaborators the module state expects: a stand-in of the same name would break the one
// definition rule, since every test program links the whole game.
#include "gameplay/GameView.h"
#include "ui/HudManager.h"
using namespace Game::Core;

namespace StateFixtures {

// Global because states and modules write to it from objects the tests often cannot reach. It
// outlives each test, so SetUp empties it, and tests that look at one phase clear it again just
// before that phase.
std::vector<std::string> g_calls;

struct Clock {};

class Recording : public Game::Core::GameState {
    SHELFMATCH_INJECTABLE(Recording, Game::Core::GameState)
    SHELFMATCH_INJECT(protected, Clock, _clock)

public:
    // Runs after the "init" line is logged, so a switch or an exception started from it finds that
    // line already in g_calls.
    std::function<void()> onInitialize;
    Clock* InjectedClock() const { return _clock; }
    void Initialize() override {
        g_calls.push_back("init " + Name());
        if (onInitialize) onInitialize();
    }
    void Dispose() override { g_calls.push_back("dispose " + Name()); }
    // Virtual so that the base class can log the derived name. The overrides are private, yet
    // calls through a Recording pointer still reach them.
    virtual std::string Name() const { return "Recording"; }
};
class First : public Recording {
    std::string Name() const override { return "First"; }
};
class Second : public Recording {
    std::string Name() const override { return "Second"; }
};

struct StatesFixture : ::testing::Test {
    // Declared before the injector, which takes its address, and so destroyed after it.
    Game::Core::Context context;
    Game::Core::Injector injector{&context};
    Game::Core::GameStateManager manager;
    Clock clock;
    std::vector<std::string> changes;
    void SetUp() override {
        g_calls.clear();
        context.Install({&injector, &clock, &manager});
        context.ApplyInstall();
        // The cast holds as long as the states entered through this manager derive from Recording;
        // a test that enters another kind of state must not use this listener.
        manager.CHANGE_STATE.Add(Callback<Game::Core::GameState*>(
            [this](Game::Core::GameState* s) { changes.push_back(static_cast<Recording*>(s)->Name()); }));
    }
};

TEST_F(StatesFixture, SwitchByTypeReusesTheInstanceAndInjectsItOnEveryEntry) {
    manager.SwitchToState<First>();
    auto* first = static_cast<First*>(manager.Current());
    EXPECT_EQ(first->InjectedClock(), &clock);
    Clock otherClock;
    // Replaces the clock registered for the type. The state keeps its old pointer until it is
    // entered again, so finding otherClock in it below proves that a cached instance is injected
    // anew.
    context.Install({&otherClock});
    manager.SwitchToState<First>();  // the current state again: disposed, then initialised again
    EXPECT_EQ(manager.Current(), first);
    EXPECT_EQ(first->InjectedClock(), &otherClock);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init First", "dispose First", "init First"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"First", "First"}));
}

TEST_F(StatesFixture, ANestedSwitchLogsBothStatesAndReportsTheFinalOneTwice) {
    LogCapture log;
    manager.SwitchToState<First>();
    // Drops the traces of the first switch from both lists. The log capture is not cleared, which
    // is why three "Change state" lines are expected further down.
    g_calls.clear();
    changes.clear();
    auto fresh = std::make_unique<Second>();
    // Makes the switch from inside the state's own Initialize, so Second is disposed while its
    // Initialize is still on the call stack.
    fresh->onInitialize = [this] { manager.SwitchToState<First>(); };
    manager.SwitchToState(std::move(fresh));
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"dispose First", "init Second", "dispose Second", "init First"}));
    // The inner switch announces First, then the outer one resumes and announces the state that is
    // current by then, First again. Second is not announced at all.
    EXPECT_EQ(changes, (std::vector<std::string>{"First", "First"}));
    EXPECT_EQ(log.With("Change state "),
              (std::vector<std::string>{"info Change state StateFixtures::First",
                                        "info Change state StateFixtures::Second",
                                        "info Change state StateFixtures::First"}));
}

TEST_F(StatesFixture, FailuresLeaveTheDocumentedState) {
    auto failing = std::make_unique<Second>();
    failing->onInitialize = [] { throw std::runtime_error("init failed"); };
    // Taken before the move, since the manager owns the state afterwards and the unique_ptr here
    // is empty.
    Second* raw = failing.get();
    EXPECT_THROW(manager.SwitchToState(std::move(failing)), std::runtime_error);
    EXPECT_EQ(manager.Current(), raw);  // current, half-initialised, no CHANGE_STATE
    EXPECT_TRUE(changes.empty());

    // This manager was not installed in a context, so a switch by type fails before a state
    // becomes current.
    Game::Core::GameStateManager uninjected;
    EXPECT_THROW(uninjected.SwitchToState<First>(), std::logic_error);
    EXPECT_EQ(uninjected.Current(), nullptr);
}

TEST_F(StatesFixture, DisposeLeavesTheStateAndForgetsTheCache) {
    manager.Dispose();  // nothing current: only the cache
    EXPECT_TRUE(g_calls.empty());
    manager.SwitchToState<First>();
    auto* before = manager.Current();
    manager.Dispose();
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(g_calls.back(), "dispose First");
    manager.SwitchToState<First>();
    EXPECT_NE(manager.Current(), before);  // a new instance after the cache was emptied
    EXPECT_EQ(changes.size(), 2u);         // listeners stay
}

class NamedModule : public Game::Core::Module<> {
public:
    std::string name;
    bool failInit = false;
    explicit NamedModule(std::string n, bool fail = false) : name(std::move(n)), failInit(fail) {}
    // Logs before it throws, so a failed initialisation still leaves its "init" line to compare
    // with the later "dispose".
    void Initialize() override {
        g_calls.push_back("init " + name);
        if (failInit) throw std::runtime_error("module failed");
    }
    void Dispose() override { g_calls.push_back("dispose " + name); }
};
struct ModuleView : Engine::Component {};
class ViewModule : public Game::Core::Module<ModuleView> {
    SHELFMATCH_INJECTABLE(ViewModule, Game::Core::Module<ModuleView>)
    SHELFMATCH_INJECT(private, Clock, _clock)

public:
    using Module::Module;
    ModuleView* View() const { return _view; }
    Clock* InjectedClock() const { return _clock; }
    // The logged text depends on the injected clock, so "(injected)" proves that injection comes
    // before Initialize.
    void Initialize() override { g_calls.push_back(_clock ? "init view (injected)" : "init view"); }
    void Dispose() override { g_calls.push_back("dispose view"); }
};

// Puts the module that needs a view between two plain ones, so a skipped module shows up as a gap
// while its neighbours keep their order.
class PlayLike : public Game::Core::ModuleGameState {
public:
    // Must be set before Initialize, which dereferences it to look for the view.
    Engine::SceneObject* holder = nullptr;
    void Initialize() override { InitLevelModules(); }
    void Dispose() override { DisposeLevelModules(); }
    void InitLevelModules() override {
        AddModule<NamedModule>("goods");
        AddModuleWithView<ViewModule, ModuleView>(*holder);
        AddModule<NamedModule>("tools");
    }
    using ModuleGameState::AddModule;
    using ModuleGameState::LevelModules;
};

}  // namespace StateFixtures

using namespace StateFixtures;

TEST_F(StatesFixture, ModuleStateAddsInOrderAndDisposesFirstAddedFirst) {
    Game::Gameplay::GameView gameView;
    Game::UI::HudManager hud;
    context.Install({&gameView, &hud});
    Engine::Scene scene("Modules", 0);
    auto& withView = scene.CreateObject("Views");
    auto* view = &withView.AddComponent<ModuleView>();
    auto& without = scene.CreateObject("Empty");

    struct Case {
        const char* what;
        Engine::SceneObject* holder;
        std::vector<std::string> calls;
    } cases[] = {
        {"with the view",
         &withView,
         {"init goods", "init view (injected)", "init tools", "dispose goods", "dispose view",
          "dispose tools"}},
        {"without the view component",
         &without,
         {"init goods", "init tools", "dispose goods", "dispose tools"}},
    };
    for (auto& c : cases) {
        g_calls.clear();
        PlayLike state;
        state.holder = c.holder;
        injector.Inject(&state);
        state.Initialize();
        if (c.holder == &withView) {
            // Index 1 is the view module in this case alone. Without the view component the module
            // is not added and index 1 holds "tools", so the cast would be wrong there.
            EXPECT_EQ(static_cast<ViewModule*>(state.LevelModules()[1].get())->View(), view);
        }
        state.Dispose();
        EXPECT_EQ(g_calls, c.calls) << c.what;
        EXPECT_TRUE(state.LevelModules().empty());
        state.DisposeLevelModules();  // a second call does nothing
        EXPECT_EQ(g_calls, c.calls) << c.what;
    }

    g_calls.clear();
    // The holder stays null here, which is fine because the test adds one plain module and does
    // not call Initialize.
    PlayLike state;
    injector.Inject(&state);
    EXPECT_THROW(state.AddModule<NamedModule>("broken", true), std::runtime_error);
    state.DisposeLevelModules();  // appended before it was initialised, so it is still disposed
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init broken", "dispose broken"}));
}
