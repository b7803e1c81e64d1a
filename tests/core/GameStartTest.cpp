#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/GameStartBehaviour.h"
#include "core/Injector.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameInitializeState.h"
#include "game/Managers/ResourcesManager.h"
#include "gameplay/GameView.h"
#include "services/Ads/AdsManager.h"
#include "services/Analytics/GameAnalyticManager.h"
#include "services/Tracking/iOSAuthorizationTrackingManager.h"
#include "ui/HudManager.h"
using namespace Game::Core;

namespace {

struct RootSibling : Engine::Component {};

int g_disposed = 0;
// Stand-ins for managers the upper layers register; they ask for the timer and count their disposals.
class FakeHud : public Game::Core::Injectable, public IDisposable {
    SHELFMATCH_INJECTABLE(FakeHud, Game::Core::Injectable)
    SHELFMATCH_INJECT(private, Game::Core::Timer, _timer)

public:
    Game::Core::Timer* InjectedTimer() const { return _timer; }
    void Dispose() override { ++g_disposed; }
};
SHELFMATCH_ROOT_OBJECT(FakeHud, HudManager);

// Stands in for the game's first state, which goes on to load the configuration and a level.
struct ProbeInitialState : Game::Core::GameState {
    void Initialize() override {}
    void Dispose() override {}
};

// Whether the types appear in `order` in the given sequence (other entries may lie between them).
bool InSequence(const std::vector<Game::Core::TypeKey>& order,
                const std::vector<Game::Core::TypeKey>& sequence) {
    size_t at = 0;
    for (auto& type : order)
        if (at < sequence.size() && type == sequence[at]) ++at;
    return at == sequence.size();
}

TEST(GameStartBehaviour, StartUpInstallsTheRootObjectsAndEntersTheInitialState) {
    LogCapture log;
    Engine::Runtime runtime(std::make_unique<Engine::HeadlessBackend>());
    Game::Core::GameStartBehaviour::SetInitialState<ProbeInitialState>();
    Engine::SceneManager::Register("CoreStart", [](Engine::Scene& scene) {
        auto& root = scene.CreateObject("Game");
        root.AddComponent<Game::Core::GameStartBehaviour>();
        root.AddComponent<RootSibling>();
        root.AddComponent<Game::Gameplay::GameView>();  // the screen manager's source of views
    });
    Engine::SceneManager::LoadScene("CoreStart");
    Engine::SceneManager::ApplyPendingLoad();
    auto* entry = Engine::SceneManager::ActiveScene()->FindObjectOfType<Game::Core::GameStartBehaviour>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Context(), nullptr);

    runtime.Step(1.0f / 60);
    auto* context = entry->Context();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Engine::Application::vSyncCount(), 0);
    EXPECT_NE(context->Get<Game::Core::Injector>(), nullptr);
    EXPECT_EQ(context->Get<Game::Core::GameStartBehaviour>(), entry);
    EXPECT_NE(context->Get<RootSibling>(), nullptr);
    EXPECT_EQ(context->Get<Game::Core::Timer>(), entry->GetTimer());
    std::vector<Game::Core::ContextObject> links;
    context->FillLinks(links);
    std::vector<Game::Core::TypeKey> order;
    for (auto& l : links) order.push_back(l.type);
    using Game::Core::TypeKey;
    // The game's own managers are registered too; managers of one order keep no order among themselves.
    EXPECT_TRUE(
        InSequence(order, {TypeKey::Of<Game::Core::Context>(), TypeKey::Of<Game::Core::Injector>(),
                           TypeKey::Of<FakeHud>(), TypeKey::Of<Game::Core::GameStateManager>(),
                           TypeKey::Of<Game::Core::GameStartBehaviour>(), TypeKey::Of<RootSibling>(),
                           TypeKey::Of<Game::Gameplay::GameView>(), TypeKey::Of<Game::Core::Timer>()}));
    EXPECT_TRUE(InSequence(
        order,
        {TypeKey::Of<Game::Core::Injector>(), TypeKey::Of<Game::UI::HudManager>(),
         TypeKey::Of<Game::Core::GameStateManager>(), TypeKey::Of<Game::Managers::ResourcesManager>(),
         TypeKey::Of<Game::Services::AdsManager>(),
         TypeKey::Of<Game::Services::iOSAuthorizationTrackingManager>(),
         TypeKey::Of<Game::Services::GameAnalyticManager>(), TypeKey::Of<Game::Core::GameStartBehaviour>()}));
    EXPECT_EQ(context->Get<FakeHud>()->InjectedTimer(), entry->GetTimer());
    auto* states = context->Get<Game::Core::GameStateManager>();
    ASSERT_NE(dynamic_cast<ProbeInitialState*>(states->Current()), nullptr);
    EXPECT_EQ(log.With("Change state "),
              (std::vector<std::string>{"info Change state (anonymous namespace)::ProbeInitialState"}));

    // Frames reach the timer; pausing raises the pause event.
    int ticks = 0;
    entry->GetTimer()->TICK.Add(Callback<>([&] { ++ticks; }));
    bool paused = false;
    entry->APPLICATION_PAUSED = Callback<bool>([&](bool p) { paused = p; });
    runtime.Step(1.0f / 60);
    runtime.Step(1.0f / 60);
    EXPECT_EQ(ticks, 2);
    Engine::SceneManager::ActiveScene()->BroadcastPause(true);
    EXPECT_TRUE(paused);

    // Reload builds a new timer and context and enters the initial state again.
    auto* oldTimer = entry->GetTimer();
    g_disposed = 0;
    entry->Reload();
    EXPECT_EQ(g_disposed, 1);  // the old context disposed its disposable managers
    EXPECT_NE(entry->GetTimer(), oldTimer);
    EXPECT_EQ(entry->Context()->Get<FakeHud>()->InjectedTimer(), entry->GetTimer());
    runtime.Step(1.0f / 60);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(log.With("Change state ").size(), 2u);
    Game::Core::GameStartBehaviour::SetInitialState<Game::States::GameInitializeState>();
}

}  // namespace
