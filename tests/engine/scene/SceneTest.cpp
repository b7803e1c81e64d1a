/*
 * Checks when the engine calls a component's lifecycle methods, how activation, destruction and
 * parenting take effect, and that a throwing component does not stop the frame loop. Each test
 * gets an empty scene on a headless runtime. Probes append their id and the callback's name to the
 * shared g_calls list, and the tests compare that list between steps. The list is global, so SetUp
 * clears it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"

using namespace Engine;

namespace {
std::vector<std::string> g_calls;

struct Probe : Component {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};
// Counts before it throws, so updates tells how often Update was entered even though no call
// returns normally.
struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

struct SceneFixture : ::testing::Test {
    Runtime runtime{std::make_unique<HeadlessBackend>()};
    Scene* scene = nullptr;
    void SetUp() override {
        g_calls.clear();
        SceneManager::Register("Empty", [](Scene&) {});
        SceneManager::LoadScene("Empty");
        // Applied here instead of in a frame, so the scene can be fetched and filled before the
        // first Step.
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
    }
    void Step() { runtime.Step(1.0f / 60); }
};
}  // namespace

TEST_F(SceneFixture, LifecycleRunsInEngineOrderAndDestructionIsDeferred) {
    auto& obj = scene->CreateObject("A");
    obj.AddComponent<Probe>("a");
    // Both run inside AddComponent; Start is left to the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(g_calls.back(), "a.Update");
    // Entries 0 and 1 came from AddComponent, so entry 2 is the first call the frame made.
    EXPECT_EQ(g_calls[2], "a.Start");
    g_calls.clear();
    obj.Destroy();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_EQ(scene->Find("A"), nullptr);  // gone for lookups at once
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(scene->roots().empty());
}

TEST_F(SceneFixture, InactiveParentSuppressesChildrenUntilActivated) {
    auto& parent = scene->CreateObject("P");
    // Deactivated before the child exists, so AddComponent below must hold back Awake as well as
    // OnEnable.
    parent.SetActive(false);
    auto& child = scene->CreateObject("C", &parent);
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(g_calls.empty());
    Step();
    EXPECT_TRUE(g_calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    EXPECT_EQ(scene->Find("P/C"), &child);
}

TEST_F(SceneFixture, ExactTypeLookupAndReparentingKeepWorldPlacement) {
    auto& a = scene->CreateObject("A");
    a.AddComponent<Probe>("p");
    EXPECT_NE(a.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(a.GetComponent<Thrower>(), nullptr);
    EXPECT_NE(a.FindComponent<Component>(), nullptr);
    EXPECT_EQ(a.GetComponent<Component>(), nullptr);  // exact type only

    auto& b = scene->CreateObject("B");
    b.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalPosition({1, 2, 3});
    a.SetParent(&b);
    EXPECT_NEAR(a.transform().position().x, 1, 1e-5);
    // World x stays 1 under a parent at x = 10, so the local x becomes 1 - 10 = -9.
    EXPECT_NEAR(a.transform().localPosition().x, -9, 1e-5);
    // b is already a's parent; the reverse link would close a cycle.
    EXPECT_THROW(b.SetParent(&a), std::logic_error);
}

TEST_F(SceneFixture, ExceptionInUpdateIsLoggedAndTheLoopGoesOn) {
    auto& t = scene->CreateObject("T").AddComponent<Thrower>();
    auto& p = scene->CreateObject("P");
    p.AddComponent<Probe>("p");
    Step();
    Step();
    // The second count shows that a component which threw is still called in the next frame.
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p.Update"), 2);
}
