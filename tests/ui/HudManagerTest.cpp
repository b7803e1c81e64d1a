#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/Injector.h"
#include "core/Observable.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/GameView.h"
#include "ui/BaseHudWithModel.h"
#include "ui/HudManager.h"

using Game::UI::BaseHud;
using Game::UI::HudManager;
using Game::UI::Mediator;

namespace {
std::vector<std::string> g_calls;

struct PanelView : BaseHud {
    void OnEnable() override { g_calls.push_back(Name() + ".enable"); }
    void OnDisable() override { g_calls.push_back(Name() + ".disable"); }
    virtual std::string Name() const { return "panel"; }
};
// Derives from PanelView: a lookup by base type would wrongly take it.
struct FancyPanelView : PanelView {
    std::string Name() const override { return "fancy"; }
};
struct OrphanView : BaseHud {
    void OnEnable() override {}
    void OnDisable() override {}
};

struct Recorder : Game::Core::Observable {};

struct ModelView : Game::UI::BaseHudWithModel<Recorder> {
    int redraws = 0;
    std::vector<Recorder*> applied;
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Recorder*) override { ++redraws; }
    void OnApplyModel(Recorder*) override { applied.push_back(_model); }
};

template <class View>
struct Screen : Mediator<View> {
    std::string id;
    explicit Screen(std::string i = "s") : id(std::move(i)) { g_calls.push_back(id + ".create"); }
    void Show() override { g_calls.push_back(id + ".show"); }
    void Hide() override { g_calls.push_back(id + ".hide"); }
    void Unmediate() override {
        g_calls.push_back(id + ".unmediate");
        Mediator<View>::Unmediate();
    }
};
struct PanelScreen : Screen<PanelView> {
    using Screen::Screen;
    void Close() { this->InternalHide(); }
};
struct FancyScreen : Screen<FancyPanelView> {
    using Screen::Screen;
};
struct OrphanScreen : Screen<OrphanView> {
    using Screen::Screen;
};

struct HudFixture : ::testing::Test {
    Engine::Runtime runtime{std::make_unique<Engine::HeadlessBackend>()};
    Game::Core::Context context;
    std::unique_ptr<Game::Core::Injector> injector;
    HudManager hud;
    Game::Gameplay::GameView* gameView = nullptr;
    FancyPanelView* fancy = nullptr;
    PanelView* panel = nullptr;

    void SetUp() override {
        g_calls.clear();
        Engine::SceneManager::Register("HudTest", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("HudTest");
        Engine::SceneManager::ApplyPendingLoad();
        auto& scene = *Engine::SceneManager::ActiveScene();
        auto& root = scene.CreateObject("Game");
        gameView = &root.AddComponent<Game::Gameplay::GameView>();
        fancy = &AddView<FancyPanelView>(scene, "Fancy");
        panel = &AddView<PanelView>(scene, "Panel");
        gameView->Huds = {&fancy->gameObject(), &panel->gameObject()};
        g_calls.clear();

        injector = std::make_unique<Game::Core::Injector>(&context);
        context.Install({injector.get(), &hud, gameView});
        context.ApplyInstall();
    }
    template <class V>
    V& AddView(Engine::Scene& scene, const char* name) {
        auto& obj = scene.CreateObject(name);
        obj.SetActive(false);
        return obj.AddComponent<V>();
    }
};
}  // namespace

TEST_F(HudFixture, ViewsAreFoundByExactTypeNeverByBase) {
    auto* s = hud.ShowAdditional<PanelScreen>("a");
    EXPECT_EQ(s->View(), panel);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(fancy->gameObject().activeSelf());
    // The view is active (widgets attached) before the screen's own Show runs.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "panel.enable", "a.show"}));
    EXPECT_EQ(hud.ShowAdditional<FancyScreen>("f")->View(), fancy);
}

TEST_F(HudFixture, SameScreenTwiceSharesTheViewAndHidesNewestFirst) {
    auto* first = hud.ShowAdditional<PanelScreen>("a");
    auto* second = hud.ShowAdditional<PanelScreen>("b");
    hud.ShowAdditional<FancyScreen>("f");
    EXPECT_EQ(first->View(), second->View());
    g_calls.clear();
    hud.HideAdditional<PanelScreen>();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"panel.disable", "b.hide", "b.unmediate", "a.hide", "a.unmediate"}));
    ASSERT_EQ(hud.AdditionalHuds().size(), 1u);
    EXPECT_TRUE(hud.IsShowed<FancyScreen>());
    EXPECT_FALSE(hud.IsShowed<PanelScreen>());

    g_calls.clear();
    hud.HideAdditional<OrphanScreen>();  // none listed: nothing happens
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(hud.AdditionalHuds().size(), 1u);
}

TEST_F(HudFixture, ScreenThatClosedItselfIsHiddenAgainByHideAdditional) {
    auto* s = hud.ShowAdditional<PanelScreen>("a");
    s->Close();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(hud.IsShowed<PanelScreen>());  // still listed and bound
    g_calls.clear();
    hud.HideAdditional<PanelScreen>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.hide", "a.unmediate"}));
    EXPECT_TRUE(hud.AdditionalHuds().empty());
}

TEST_F(HudFixture, ShowSingleClosesTheOpenOneBeforeCreatingTheNext) {
    hud.ShowSingle<PanelScreen>("a");
    g_calls.clear();
    hud.ShowSingle<FancyScreen>("f");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"panel.disable", "a.hide", "a.unmediate", "f.create",
                                                 "fancy.enable", "f.show"}));
    EXPECT_TRUE(hud.IsShowed<FancyScreen>());
    hud.HideSingle();
    EXPECT_EQ(hud.OpenedHud(), nullptr);
    EXPECT_FALSE(fancy->gameObject().activeSelf());
}

TEST_F(HudFixture, ScreenWithoutAViewFailsAndIsNotListed) {
    EXPECT_THROW(hud.ShowAdditional<OrphanScreen>("o"), std::runtime_error);
    EXPECT_TRUE(hud.AdditionalHuds().empty());
    EXPECT_THROW(hud.ShowSingle<OrphanScreen>("o"), std::runtime_error);
    EXPECT_NE(hud.OpenedHud(), nullptr);  // left open without a view, as the design says
}

TEST(BaseHudWithModel, RebindingTheSameModelReattachesAndRedrawsOnce) {
    Engine::Runtime runtime{std::make_unique<Engine::HeadlessBackend>()};
    Engine::SceneManager::Register("ModelTest", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("ModelTest");
    Engine::SceneManager::ApplyPendingLoad();
    auto& view = Engine::SceneManager::ActiveScene()->CreateObject("V").AddComponent<ModelView>();
    Recorder a, b;
    view.SetModel(&a);
    EXPECT_EQ(view.redraws, 1);
    view.SetModel(&a);
    EXPECT_EQ(view.redraws, 2);
    a.SetChanged();
    EXPECT_EQ(view.redraws, 3);  // attached once, not twice
    view.SetModel(&b);
    EXPECT_EQ(view.applied.back(), &a);  // the apply hook still sees the old model
    a.SetChanged();
    EXPECT_EQ(view.redraws, 4);  // only b's binding redrew; a no longer notifies
    view.SetModel(nullptr);
    b.SetChanged();
    EXPECT_EQ(view.redraws, 4);
}
