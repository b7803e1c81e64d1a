/*
 * Checks where a good is in world space while it is dragged, while it glides to a slot and after
 * it is thrown as a physics body. The two gesture tests press, drag and release at screen points
 * and step frames by hand, so each position can be compared with a formula for that frame. The
 * physics test sends no gesture: it inspects the goods at rest and then calls the throw directly.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "PlayFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Level/GoodController.h"
#include "gameplay/Level/GoodFollowTouch.h"

using namespace GameplayTest;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Returns the first empty front slot on another shelf, or null when there is none, so the caller
// has to assert on the result.
GoodSlotView* FreeSlotOffShelf(PlayFixture& f, const ShelfView* shelf) {
    for (ShelfView* s : f.Shelves())
        if (s != shelf)
            for (auto& [slot, good] : s->FrontGoodsMap)
                if (!good) return slot;
    return nullptr;
}

}  // namespace

TEST(GoodMotion, DraggedGoodChasesTheFingerAtItsHoldingDepth) {
    // The expected fraction is speed / 60, capped at 1: 18 gives 0.3, 60 gives 1, and 600 would
    // give 10 but the good must stop at the target instead of overshooting it.
    struct Case {
        float speed;
        float fraction;  // of the remaining way covered per 1/60 s frame
    } cases[] = {{18.0f, 0.3f}, {60.0f, 1.0f}, {600.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        PlayFixture f;
        auto& config = *f.h().Get<Game::Config::GameConfig>();
        config.FollowTouchSpeed = c.speed;
        GoodSlotView* from = f.FirstSlot(true);
        GoodView* good = f.GoodAt(from);
        const glm::vec3 camera = f.GameView().Camera->transform().position();
        const glm::vec3 start = good->transform().position();
        // The depth is taken from the resting position, before the press moves the good.
        // Subtracting the configured distance holds it nearer to the camera than the shelf.
        const float depth = glm::distance(camera, start) - config.DistanceFromShelf;

        glm::vec2 finger = f.Point(from);
        f.h().Press(finger);
        f.h().StepFrames(1);
        auto* follow = dynamic_cast<Game::Level::GoodFollowTouch*>(f.Module()->Controller()->State());
        ASSERT_NE(follow, nullptr);
        EXPECT_FLOAT_EQ(follow->Distance(), depth);
        glm::vec3 target = f.GameView().Camera->ScreenToWorldPoint(glm::vec3(finger, depth));
        ExpectNear(good->transform().position(), start + (target - start) * c.fraction);

        // A drag only changes the target of the next frames.
        glm::vec3 before = good->transform().position();
        finger += glm::vec2(-150.0f, 400.0f);
        f.h().Drag(finger);
        f.h().StepFrames(1);
        target = f.GameView().Camera->ScreenToWorldPoint(glm::vec3(finger, depth));
        ExpectNear(good->transform().position(), before + (target - before) * c.fraction);
        // Only a good that covers the whole way in one frame is under the finger now, so its
        // projection can be compared in pixels. At 0.3 it still trails behind.
        if (c.fraction == 1.0f) {
            const glm::vec3 onScreen = f.GameView().Camera->WorldToScreenPoint(good->transform().position());
            EXPECT_NEAR(onScreen.x, finger.x, 0.5f);
            EXPECT_NEAR(onScreen.y, finger.y, 0.5f);
        }
        f.h().Release(finger);
        f.h().StepSeconds(0.5f);
    }
}

TEST(GoodMotion, GlideIsLinearAndReachesItsSlotOnTheSeventhFrameOfATenthOfASecond) {
    PlayFixture f;
    GoodSlotView* from = f.FirstSlot(true);
    GoodSlotView* to = FreeSlotOffShelf(f, f.ShelfOf(from));
    ASSERT_NE(to, nullptr);
    GoodView* good = f.GoodAt(from);
    f.h().Press(f.Point(from));
    f.h().StepFrames(1);
    f.h().Drag(f.DropPoint(to));
    f.h().StepFrames(3);

    // The glide starts wherever the drag left the good, so this has to be read before the release.
    const glm::vec3 start = good->transform().position();
    const glm::vec3 target = to->Position();
    f.h().Release(f.DropPoint(to));
    // The first frame after the release shows no progress: frame 1 is at 0/6 of the way, frame 4
    // at 3/6 and frame 6 at 5/6. The target is reached on frame 7.
    for (int frame = 1; frame <= 6; ++frame) {
        f.h().StepFrames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        ExpectNear(good->transform().position(), start + (target - start) * (float(frame - 1) / 6.0f));
    }
    f.h().StepFrames(1);
    ExpectNear(good->transform().position(), target);
    // Reaching the position and finishing the move are separate steps, so two more frames pass
    // before the parent and the exact position are checked.
    f.h().StepFrames(2);
    EXPECT_FALSE(f.Module()->IsMoving());
    EXPECT_EQ(good->transform().position(), target);  // snapped into the slot
    EXPECT_EQ(good->gameObject().parent(), &to->gameObject());
}

TEST(GoodMotion, GoodsOnTheShelvesHavePhysicsOffUntilThrown) {
    PlayFixture f;
    std::vector<GoodView*> goods;
    f.View().gameObject().GetComponentsInChildren(goods, true);
    ASSERT_FALSE(goods.empty());
    for (GoodView* good : goods) {
        EXPECT_TRUE(good->gameObject().CompareTag(GoodView::kTag));
        if (good->Collider()) {
            EXPECT_FALSE(good->Collider()->enabled()) << good->gameObject().Path();
        }
        if (good->Rigidbody()) {
            EXPECT_TRUE(good->Rigidbody()->isKinematic()) << good->gameObject().Path();
        }
    }
    GoodView* good = f.GoodAt(f.FirstSlot(true));
    if (!good->Collider() || !good->Rigidbody()) GTEST_SKIP() << "the good templates carry no body";
    // With thrust and torque ranges at zero, the movement checked below cannot be put down to the
    // push of the throw.
    good->ThrustX = good->ThrustY = good->ThrustZ = glm::vec2(0.0f);
    good->TorqueX = good->TorqueY = good->TorqueZ = glm::vec2(0.0f);
    const glm::vec3 at = good->transform().position();
    good->ThrowByPhysics();
    EXPECT_TRUE(good->Collider()->enabled());
    EXPECT_FALSE(good->Rigidbody()->isKinematic());
    f.h().StepSeconds(0.5f);
    EXPECT_NE(good->transform().position(), at);  // it falls or tumbles off the shelf
}
