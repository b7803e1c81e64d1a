/*
 * Checks how a component pool lends out copies of a template object and takes them back. A pool is
 * set up while its holder is inactive and fills itself when the holder is activated; copies then
 * move between a queue of parked objects under the storage and active objects under the content.
 * The tests follow object addresses through that queue to prove the order of reuse, and cover an
 * empty pool, a missing component, a missing storage and disposal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/Pool/ComponentPoolFactory.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"

using Engine::RectTransform;
using Engine::SceneObject;
using Game::Core::ComponentPoolFactory;

namespace {

// The innermost braces make an object with one key and the pair around them makes the array, so
// components becomes a list with a single entry. The second argument names the template's source,
// such as "Item.json".
std::shared_ptr<Engine::Template> MakeTemplate(const char* name, const char* component) {
    return std::make_shared<Engine::Template>(
        nlohmann::json{{"name", name}, {"components", {{{"type", component}}}}}, std::string(name) + ".json");
}

// A pool with its content and storage objects in a scene of its own.
struct PoolFixture : ::testing::Test {
    // Must stay declared before content and storage, which are created from it during member
    // initialisation.
    Engine::Scene scene{"PoolTest", 0};
    SceneObject& content = scene.CreateObject("Content");
    SceneObject& storage = scene.CreateObject("Storage");

    ComponentPoolFactory& MakePool(int count, SceneObject* poolStorage,
                                   const char* component = "RectTransform") {
        SceneObject& holder = scene.CreateObject("Pool");
        // Adding a component to an active object would wake the pool before Configure has given it
        // a template and a count.
        holder.SetActive(false);
        auto& pool = holder.AddComponent<ComponentPoolFactory>();
        pool.Configure(MakeTemplate("Item", component), count, &content, poolStorage);
        holder.SetActive(true);  // wakes the pool
        return pool;
    }
};

// The count of instances covers only copies that are handed out, so it is 0 here while five are
// parked.
TEST_F(PoolFixture, WakingMakesTheCountOfParkedInactiveCopies) {
    auto& pool = MakePool(5, &storage);
    EXPECT_EQ(pool.CountInstances(), 0);
    ASSERT_EQ(pool.Parked().size(), 5u);
    for (SceneObject* o : pool.Parked()) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), &storage);
    }
    EXPECT_EQ(content.childCount(), 0u);
}

TEST_F(PoolFixture, HandsOutOldestFirstAndReleasedCopiesQueueAtTheBack) {
    auto& pool = MakePool(5, &storage);
    // A copy of the queue as it was at the start, because Parked changes with each Get and
    // Release.
    const std::vector<SceneObject*> parked(pool.Parked().begin(), pool.Parked().end());  // A..E
    RectTransform* a = pool.Get<RectTransform>();
    RectTransform* b = pool.Get<RectTransform>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(&a->gameObject(), parked[0]);
    EXPECT_EQ(&b->gameObject(), parked[1]);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->gameObject().parent(), &content);
    EXPECT_EQ(a->gameObject().SiblingIndex(), 0u);
    EXPECT_EQ(b->gameObject().SiblingIndex(), 1u);
    EXPECT_EQ(pool.CountInstances(), 2);

    // With A and B handed out the queue is C, D, E. Releasing A makes it C, D, E, A, so the next
    // Get returns C and not the copy released last.
    pool.Release(a);
    EXPECT_EQ(std::vector<SceneObject*>(pool.Parked().begin(), pool.Parked().end()),
              (std::vector<SceneObject*>{parked[2], parked[3], parked[4], parked[0]}));
    EXPECT_FALSE(parked[0]->activeSelf());
    EXPECT_EQ(parked[0]->parent(), &storage);
    EXPECT_EQ(&pool.Get<RectTransform>()->gameObject(), parked[2]);
}

TEST_F(PoolFixture, ReleasingTwiceParksOnceAndForeignComponentsAreIgnored) {
    auto& pool = MakePool(2, &storage);
    auto& other = MakePool(1, &storage);
    RectTransform* mine = pool.Get<RectTransform>();
    RectTransform* theirs = other.Get<RectTransform>();
    pool.Release(mine);
    pool.Release(mine);
    // The first pool must not take in a copy it did not make: theirs stays active and still counts
    // as handed out by its own pool.
    pool.Release(theirs);
    EXPECT_EQ(pool.Parked().size(), 2u);
    EXPECT_EQ(pool.CountInstances(), 0);
    EXPECT_TRUE(theirs->gameObject().activeSelf());
    EXPECT_EQ(other.CountInstances(), 1);
}

TEST_F(PoolFixture, MissingComponentGivesNothingAndKeepsTheCopies) {
    auto& pool = MakePool(2, &storage);
    // The copies carry only a RectTransform. A failed ask must leave the queue as long as before
    // and count nothing as handed out.
    EXPECT_EQ(pool.Get<Engine::Light>(), nullptr);
    EXPECT_EQ(pool.Parked().size(), 2u);
    EXPECT_EQ(pool.CountInstances(), 0);

    // With nothing parked, the failed ask first makes a copy and then parks it. The next Get takes
    // that copy, which leaves the queue empty again.
    auto& empty = MakePool(0, &storage);
    EXPECT_EQ(empty.Get<Engine::Light>(), nullptr);
    EXPECT_NE(empty.Get<RectTransform>(), nullptr);  // the copy made for the failed ask serves later
    EXPECT_EQ(empty.Parked().size(), 0u);
}

TEST_F(PoolFixture, EmptyPoolGrowsUnderTheContentAtTheAskedPlace) {
    auto& pool = MakePool(0, nullptr);  // no storage: parked copies stay under the content
    RectTransform* first = pool.Get<RectTransform>();
    // An index places the copy among the content's children, so first moves from place 0 to 1.
    RectTransform* second = pool.Get<RectTransform>(0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->gameObject().parent(), &content);
    EXPECT_EQ(second->gameObject().SiblingIndex(), 0u);
    EXPECT_EQ(first->gameObject().SiblingIndex(), 1u);

    pool.Release(first);
    EXPECT_EQ(first->gameObject().parent(), &content);
    EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST_F(PoolFixture, PutInstancesToPoolQueuesHandedOutFirstAndDisposeDestroysEverything) {
    auto& pool = MakePool(3, &storage);
    const std::vector<SceneObject*> parked(pool.Parked().begin(), pool.Parked().end());
    pool.Get<RectTransform>();
    // Handed-out copies go to the front of the queue, giving 0, 1, 2, whereas Release would have
    // given 1, 2, 0. They also stay active, so a Get that follows can reuse them in the same order
    // without switching them off and on.
    pool.PutInstancesToPool();
    EXPECT_EQ(std::vector<SceneObject*>(pool.Parked().begin(), pool.Parked().end()),
              (std::vector<SceneObject*>{parked[0], parked[1], parked[2]}));
    EXPECT_TRUE(parked[0]->activeSelf());  // untouched until hidden
    pool.HideUnusedInstances();
    EXPECT_FALSE(parked[0]->activeSelf());

    // Leaves one copy handed out and two parked, so that Dispose has to destroy both kinds.
    pool.Get<RectTransform>();
    pool.Dispose();
    EXPECT_EQ(pool.CountInstances(), 0);
    EXPECT_TRUE(pool.Parked().empty());
    for (SceneObject* o : parked) EXPECT_TRUE(o->isDestroyed());
}

}  // namespace
