/*
 * Checks that a model tells its observers about changes in a fixed order, even when they attach or
 * detach each other while being told, and that a view binds to such a model only for the time
 * between its start and its destruction. Watchers log their names and may run a script on each
 * notification, so the log shows who was told and in what order. The view test drives a real scene
 * through the headless runtime, since binding depends on the first frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BehaviourWithModel.h"
#include "core/Observable.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace {

// Keeps each count passed to the hook, so a test can tell a change of observers from a call that
// changed nothing.
struct StarsModel : Game::Core::Observable {
    int stars = 0;
    std::vector<int> hookCounts;
    void OnObserversChanged(int count) override { hookCounts.push_back(count); }
};

struct Watcher : Game::Core::IObserver {
    std::string name;
    std::vector<std::string>* calls;
    std::function<void(Game::Core::IObservable*)> onChanged;
    Watcher(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
    void OnObjectChanged(Game::Core::IObservable* o) override {
        calls->push_back(name);
        if (onChanged) onChanged(o);
    }
};

// Observers follow the same rules as listeners in a list: a detached one is not told any more, one
// attached during a notification waits for the next, and the slots are compacted once the
// notification ends.
TEST(Observable, ObserverChangesDuringANotificationFollowTheSlotRules) {
    struct Case {
        const char* what;
        std::function<void(StarsModel&, Watcher&, Watcher&, Watcher&)> script;
        std::vector<std::string> first, second;
        size_t slotsAfter;
    } cases[] = {
        {"an observer detaches itself",
         [](StarsModel& m, Watcher& a, Watcher&, Watcher&) {
             // The lambda runs after the script has returned. Its captures stay valid because the
             // parameters are references, so they refer to the model and watchers of the loop
             // below.
             a.onChanged = [&](auto*) { m.RemoveObserver(&a); };
         },
         {"a", "b"},
         {"b"},
         1},
        {"an observer attaches another: told next time",
         [](StarsModel& m, Watcher& a, Watcher&, Watcher& c) {
             a.onChanged = [&](auto*) { m.AddObserver(&c); };
         },
         {"a", "b"},
         {"a", "b", "c"},
         3},
        {"an observer detaches a later one",
         [](StarsModel& m, Watcher& a, Watcher& b, Watcher&) {
             a.onChanged = [&](auto*) { m.RemoveObserver(&b); };
         },
         {"a"},
         {"a"},
         1},
        {"an observer re-attaches an earlier one: moved to the end, told once",
         [](StarsModel& m, Watcher& a, Watcher& b, Watcher&) {
             // a has already been told when b moves it behind itself, so this round stays a, b and
             // the next one is b, a.
             b.onChanged = [&](auto*) { m.AddObserver(&a); };
         },
         {"a", "b"},
         {"b", "a"},
         2},
    };
    for (auto& c : cases) {
        std::vector<std::string> calls;
        StarsModel m;
        // The third watcher logs as "c" but is called w here, because c is the loop's test case.
        // It starts unattached, and only the second script attaches it.
        Watcher a("a", &calls), b("b", &calls), w("c", &calls);
        m.AddObserver(&a);
        m.AddObserver(&b);
        c.script(m, a, b, w);
        m.SetChanged();
        EXPECT_EQ(calls, c.first) << c.what;
        EXPECT_EQ(m.ObserverSlotCount(), c.slotsAfter) << c.what;
        a.onChanged = b.onChanged = nullptr;
        calls.clear();
        m.SetChanged();
        EXPECT_EQ(calls, c.second) << c.what;
    }
}

TEST(Observable, HookAndChangedFlag) {
    std::vector<std::string> calls;
    StarsModel m;
    Watcher a("a", &calls), b("b", &calls);
    m.SetChanged();  // no observers: only the flag
    EXPECT_TRUE(m.IsChanged());
    m.Commit();
    EXPECT_FALSE(m.IsChanged());
    m.AddObserver(&a);
    m.AddObserver(&a);     // already there: no hook, one entry
    m.RemoveObserver(&b);  // not attached: no hook
    m.AddObserver(&b);
    m.RemoveObserver(&a);
    // Attaching a gives 1, attaching b gives 2 and detaching a gives 1; the two calls without
    // effect leave no entry.
    EXPECT_EQ(m.hookCounts, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(m.ObserverCount(), 1);
    m.SetChangedAndCommit();
    EXPECT_FALSE(m.IsChanged());
    // Only b appears: the first SetChanged ran before anyone was attached, and a was detached
    // before this one.
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    m.Clear();
    EXPECT_EQ(m.hookCounts.back(), 0);
    // A copied model starts without observers, so views stay bound to the object they were
    // attached to.
    StarsModel copy = m;
    EXPECT_EQ(copy.ObserverCount(), 0);
}

struct StarsView : Game::Core::BehaviourWithModel<StarsModel> {
    std::vector<std::string> log;
    void OnModelChanged(StarsModel* m) override {
        log.push_back("draw " + std::to_string(m ? m->stars : -1));
    }
    void OnApplyModel(StarsModel* m) override { log.push_back(m ? "apply" : "apply none"); }
    void OnReleaseResources() override { log.push_back("release"); }
};

// The expected log fixes the order of the view's hooks: apply comes before the first draw, and
// release comes before the model is dropped.
TEST(BehaviourWithModel, BindsWhenStartedAndDetachesWhenDestroyed) {
    Engine::Runtime runtime(std::make_unique<Engine::HeadlessBackend>());
    Engine::SceneManager::Register("ModelViews", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("ModelViews");
    Engine::SceneManager::ApplyPendingLoad();
    auto& object = Engine::SceneManager::ActiveScene()->CreateObject("View");
    auto& view = object.AddComponent<StarsView>();
    StarsModel model;
    model.stars = 3;
    view.SetModel(&model);  // not started: stored only
    EXPECT_EQ(model.ObserverCount(), 0);
    EXPECT_TRUE(view.log.empty());
    // The first frame starts the view, which then attaches to the stored model and draws it once
    // without waiting for a change.
    runtime.Step(1.0f / 60);
    EXPECT_EQ(view.log, (std::vector<std::string>{"apply", "draw 3"}));
    EXPECT_EQ(model.ObserverCount(), 1);
    model.stars = 6;
    // Redraws within this call; no further frame is needed.
    model.SetChanged();
    EXPECT_EQ(view.log.back(), "draw 6");

    // Detaching ends with an apply of no model and without another draw, so "draw -1" does not
    // appear in the log. The second call must leave the log as it is.
    view.OnDestroy();
    view.OnDestroy();  // released once
    EXPECT_EQ(model.ObserverCount(), 0);
    EXPECT_EQ(view.Model(), nullptr);
    EXPECT_EQ(view.log, (std::vector<std::string>{"apply", "draw 3", "draw 6", "release", "apply none"}));
}

}  // namespace
