/*
 * Checks how callbacks compare and how a listener list copes with changes made by its own
 * listeners. Recorders push their names into one shared call log and can run a script while being
 * called, so most tests read the order of calls from that log. The list tests look at live
 * listeners and at slots separately, because a removal during a walk leaves a vacated slot until
 * the outermost invocation ends. The last test covers the helper that skips empty callbacks and
 * passes an exception to a handler when one is given.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ActionExtensions.h"
#include "core/OneListener.h"
using namespace Game::Core;

namespace {

// Logs its name before running the script in onCall, so a call shows in the log even when the
// script throws. The log is held by pointer and must outlive the recorder.
struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    std::function<void()> onCall;
    void Call() {
        calls->push_back(name);
        if (onCall) onCall();
    }
    void CallWith(int v) { calls->push_back(name + std::to_string(v)); }
    void Other() {}
    void Const() const {}
};

// Callbacks made from the same object and method are equal however often they are built, so such a
// listener can be removed with a newly built callback. Each wrapping of a lambda gets an identity
// of its own that only its copies share, so whoever subscribes a lambda must keep the callback to
// remove it later.
TEST(Callback, EqualityIsByReceiverAndOperation) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a", {}}, b{&calls, "b", {}};
    auto lambda = [] {};
    Callback<> fromLambda(lambda);
    Callback<> copy = fromLambda;
    struct Case {
        const char* what;
        Callback<> x, y;
        bool equal;
    } cases[] = {
        {"same receiver and method, built twice", {&a, &Recorder::Call}, {&a, &Recorder::Call}, true},
        {"other receiver", {&a, &Recorder::Call}, {&b, &Recorder::Call}, false},
        {"other method", {&a, &Recorder::Call}, {&a, &Recorder::Other}, false},
        {"const method built twice", {&a, &Recorder::Const}, {&a, &Recorder::Const}, true},
        {"lambda and its copy", fromLambda, copy, true},
        {"same lambda wrapped twice", Callback<>(lambda), Callback<>(lambda), false},
        {"empty and empty", {}, {}, true},
        {"empty and member", {}, {&a, &Recorder::Call}, false},
    };
    for (auto& c : cases) EXPECT_EQ(c.x == c.y, c.equal) << c.what;
}

// A list of named listeners whose behaviour during a call is scripted per test case.
struct ListFixture {
    OneListener<> list;
    std::vector<std::string> calls;
    // Held through pointers so that a recorder keeps its address when the vector grows; the
    // callbacks and the scripts refer to recorders by address.
    std::vector<std::unique_ptr<Recorder>> recorders;
    Recorder& Make(const std::string& name) {
        recorders.push_back(std::make_unique<Recorder>(Recorder{&calls, name, {}}));
        return *recorders.back();
    }
    // Builds a new callback on each call, which still finds the stored one because equality goes
    // by receiver and method.
    Callback<> Of(Recorder& r) { return {&r, &Recorder::Call}; }
};

// In each case, first holds the calls of an invocation with the scripts running, and second those
// of another invocation with the scripts removed. The slot and listener counts are taken between
// the two, when vacated slots must be gone.
TEST(OneListener, ChangesDuringInvocationFollowTheSlotRules) {
    struct Case {
        const char* what;
        std::function<void(ListFixture&)> setup;
        std::vector<std::string> first, second;
        size_t slotsAfterFirst;
        int countAfterFirst;
    } cases[] = {
        {"a listener removes itself",
         [](ListFixture& f) {
             auto& a = f.Make("a");
             auto& b = f.Make("b");
             // Vacates slot 0 during the walk. Had the slot been deleted at once, b would slide
             // from index 1 to 0 and the walk would step past it.
             a.onCall = [&f, &a] { f.list.Remove(f.Of(a)); };
             f.list.Add(f.Of(a));
             f.list.Add(f.Of(b));
         },
         {"a", "b"},
         {"b"},
         1,
         1},
        {"a listener subscribes another: first called next time",
         [](ListFixture& f) {
             auto& a = f.Make("a");
             auto& n = f.Make("new");
             // The new listener lands behind a while the walk is running and is not reached by it,
             // so a listener that subscribes others cannot prolong the current invocation.
             a.onCall = [&f, &n] { f.list.Add(f.Of(n)); };
             f.list.Add(f.Of(a));
         },
         {"a"},
         {"a", "new"},
         2,
         2},
        {"a listener removes a later one before its turn",
         [](ListFixture& f) {
             auto& a = f.Make("a");
             auto& b = f.Make("b");
             auto& c = f.Make("c");
             // The slot of b is empty when the walk gets there and is skipped, so a removed
             // listener gets no late call.
             a.onCall = [&f, &b] { f.list.Remove(f.Of(b)); };
             f.list.Add(f.Of(a));
             f.list.Add(f.Of(b));
             f.list.Add(f.Of(c));
         },
         {"a", "c"},
         {"a", "c"},
         2,
         2},
        {"re-adding during invocation moves to the end without a second call",
         [](ListFixture& f) {
             auto& a = f.Make("a");
             auto& b = f.Make("b");
             auto& c = f.Make("c");
             // By now a has already been called. Its old slot is vacated and it goes in again
             // behind c, which gives b, c, a for the next invocation but no second call in this
             // one.
             b.onCall = [&f, &a] { f.list.Add(f.Of(a)); };
             f.list.Add(f.Of(a));
             f.list.Add(f.Of(b));
             f.list.Add(f.Of(c));
         },
         {"a", "b", "c"},
         {"b", "c", "a"},
         3,
         3},
        {"RemoveAll inside a listener ends the invocation",
         [](ListFixture& f) {
             auto& a = f.Make("a");
             auto& b = f.Make("b");
             // b is still waiting for its turn here and must not be called any more.
             a.onCall = [&f] { f.list.RemoveAll(); };
             f.list.Add(f.Of(a));
             f.list.Add(f.Of(b));
         },
         {"a"},
         {},
         0,
         0},
    };
    for (auto& c : cases) {
        ListFixture f;
        c.setup(f);
        f.list.Invoke();
        EXPECT_EQ(f.calls, c.first) << c.what;
        EXPECT_EQ(f.list.SlotCount(), c.slotsAfterFirst) << c.what;
        EXPECT_EQ(f.list.Count(), c.countAfterFirst) << c.what;
        // Without this the second invocation would change the list again, and its calls would no
        // longer show just the order that the first one left behind.
        for (auto& r : f.recorders) r->onCall = nullptr;
        f.calls.clear();
        f.list.Invoke();
        EXPECT_EQ(f.calls, c.second) << c.what;
    }
}

// Adding an equal callback again keeps one entry but renews its position: after a, a, b, a the
// order is b, a.
TEST(OneListener, AddTwiceStoresOnceAndReAddMovesToTheEnd) {
    ListFixture f;
    auto& a = f.Make("a");
    auto& b = f.Make("b");
    f.list.Add(f.Of(a));
    f.list.Add(f.Of(a));
    EXPECT_EQ(f.list.Count(), 1);
    EXPECT_EQ(f.list.SlotCount(), 1u);
    f.list.Add(f.Of(b));
    f.list.Add(Callback<>(&a, &Recorder::Call));  // a fresh but equal callback
    EXPECT_EQ(f.list.Count(), 2);
    EXPECT_TRUE(f.list.Contains(f.Of(a)));
    f.list.Invoke();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"b", "a"}));
}

// A list that is seldom invoked (an ad event, a custom analytics event) used to keep one vacated slot
// per subscribe and unsubscribe, for ever: about 0.3 KB more per level played. Outside an invocation a
// removal now deletes its slot; inside one it only vacates it, so the walk by index stays valid.
TEST(OneListener, RemovalOutsideAnInvocationFreesItsSlotAtOnce) {
    ListFixture f;
    auto& a = f.Make("a");
    auto& b = f.Make("b");
    // Each round ends with both listeners removed, so even one slot left behind per round would
    // show up as 1000 slots below.
    for (int level = 0; level < 1000; ++level) {
        f.list.Add(f.Of(a));
        f.list.Add(f.Of(b));
        f.list.Add(f.Of(a));  // re-added: moved to the end
        f.list.Remove(f.Of(a));
        f.list.Remove(f.Of(b));
    }
    EXPECT_EQ(f.list.Count(), 0);
    EXPECT_EQ(f.list.SlotCount(), 0u);

    // Inside an invocation: vacated, then deleted once the outermost invocation ends.
    bool nested = false;
    // The outer walk calls a, which vacates the slot of b and starts a nested walk. That one calls
    // a again, which returns at once, and skips b. Both walks together log a twice, and the slot
    // count drops from 2 to 1 only after the outer walk ends.
    a.onCall = [&f, &b, &nested] {
        // Stops the recursion, since the nested invocation calls this same script again.
        if (nested) return;
        nested = true;
        f.list.Remove(f.Of(b));
        EXPECT_EQ(f.list.SlotCount(), 2u);
        f.list.Invoke();  // nested: must not compact under the outer walk
        EXPECT_EQ(f.list.SlotCount(), 2u);
    };
    f.list.Add(f.Of(a));
    f.list.Add(f.Of(b));
    f.list.Invoke();
    EXPECT_EQ(f.list.SlotCount(), 1u);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a", "a"}));
    // Removing something never added changes nothing; empty callbacks are never stored.
    a.onCall = nullptr;
    f.list.Remove(f.Of(b));
    f.list.Add(Callback<>());
    EXPECT_EQ(f.list.Count(), 1);
    EXPECT_FALSE(f.list.Contains(Callback<>()));
}

// a vacates its slot, then b throws, so c is not reached and the exception leaves Invoke before
// the vacated slot is deleted. That is why three slots remain although only b and c are still
// subscribed.
TEST(OneListener, AFailingListenerStopsTheInvocationAndDefersCompaction) {
    ListFixture f;
    auto& a = f.Make("a");
    auto& b = f.Make("b");
    auto& c = f.Make("c");
    a.onCall = [&f, &a] { f.list.Remove(f.Of(a)); };
    b.onCall = [] { throw std::runtime_error("listener failed"); };
    f.list.Add(f.Of(a));
    f.list.Add(f.Of(b));
    f.list.Add(f.Of(c));
    EXPECT_THROW(f.list.Invoke(), std::runtime_error);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.list.SlotCount(), 3u);
}

TEST(OneListener, ALambdaMayRemoveItselfWhileRunning) {
    OneListener<int> list;
    std::vector<int> seen;
    Callback<int> self;
    auto big = std::make_shared<std::vector<int>>(100, 7);  // captured state that dies with the functor
    self = Callback<int>([&, big](int v) {
        // The order matters: self is captured by reference and must still hold the callback when
        // Remove compares it. Cleared first, it would be an empty callback that matches no
        // listener.
        list.Remove(self);
        self = nullptr;
        seen.push_back(v + int(big->size()));  // still valid: the invocation holds a copy
    });
    list.Add(self);
    list.Invoke(1);
    list.Invoke(2);
    // The first invocation gives 1 + 100, the argument plus the vector's size. The second adds
    // nothing because the lambda is no longer in the list.
    EXPECT_EQ(seen, (std::vector<int>{101}));
    EXPECT_EQ(list.SlotCount(), 0u);
}

// Without a handler an exception passes through to the caller; with one, the handler receives it
// as an exception_ptr and the call returns normally.
TEST(ActionExtensions, SafeInvokeForms) {
    std::vector<std::string> calls;
    Recorder r{&calls, "r", {}};
    ActionExtensions::SafeInvoke(Callback<int>(), 3);  // empty: nothing, no failure
    ActionExtensions::SafeInvoke(Callback<int>(&r, &Recorder::CallWith), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"r3"}));

    Callback<> failing([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(ActionExtensions::SafeInvoke(failing), std::runtime_error);
    std::string caught;
    // An exception_ptr cannot be read directly, so the handler rethrows it to get at the message.
    ActionExtensions::SafeInvoke(failing, Callback<std::exception_ptr>([&](std::exception_ptr e) {
                                     try {
                                         std::rethrow_exception(e);
                                     } catch (const std::exception& ex) {
                                         caught = ex.what();
                                     }
                                 }));
    EXPECT_EQ(caught, "boom");
    Callback<int, int> sum([&](int a, int b) { calls.push_back(std::to_string(a + b)); });
    // The handler may be empty as long as the callback does not throw; here 2 + 5 is logged as 7.
    ActionExtensions::SafeInvoke(sum, 2, 5, Callback<std::exception_ptr>());
    EXPECT_EQ(calls.back(), "7");

    OneListener<int> event;  // a list without listeners is not invoked
    ActionExtensions::SafeInvoke(event, 1);
    event.Add(Callback<int>(&r, &Recorder::CallWith));
    ActionExtensions::SafeInvoke(event, 9);
    EXPECT_EQ(calls.back(), "r9");
}

}  // namespace
