/*
 * Checks ray casts, rigid body simulation and the binding of authored fields by running the engine
 * on its headless backend. The fixture loads an empty scene with a camera at z = -10. Tests add
 * boxes around z = 0, then cast rays at once or step the runtime first, and read the results from
 * transforms, bodies and hits. Bodies move only while the runtime is stepped, whereas casts must
 * reflect a changed transform, collider or active state without a step. Binding is tested by
 * passing JSON through the component registry to the same component types.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

using namespace Engine;

namespace {
// Plain values only, which is all these components author.
struct JsonBinder final : FieldBinder {
    nlohmann::json json;
    explicit JsonBinder(nlohmann::json j) : json(std::move(j)) {}
    // Returns a pointer into the binder's own JSON, valid while the binder lives, or null for a
    // field the JSON leaves out.
    const nlohmann::json* Raw(std::string_view name) override {
        auto it = json.find(std::string(name));
        return it == json.end() ? nullptr : &*it;
    }
    // Puts the field's name first in the message. The rejected-value cases below depend on that
    // prefix to tell which field was refused.
    [[noreturn]] void Fail(std::string_view field, const std::string& message) override {
        throw std::runtime_error(std::string(field) + ": " + message);
    }
    // References, assets and nested fields are ignored without an error, so this binder cannot
    // show whether a component binds those correctly.
    void BindRef(std::string_view, bool, std::function<bool(SceneObject&)>) override {}
    void BindRefList(std::string_view, bool, std::function<void(size_t)>,
                     std::function<bool(size_t, SceneObject&)>) override {}
    std::shared_ptr<void> BindAsset(std::string_view, std::type_index, bool) override { return nullptr; }
    std::vector<std::shared_ptr<void>> BindAssetList(std::string_view, std::type_index, bool) override {
        return {};
    }
    void BindNested(std::string_view, bool, const std::function<void(FieldBinder&)>&) override {}
    void BindNestedList(std::string_view, bool, const std::function<void(size_t)>&,
                        const std::function<void(size_t, FieldBinder&)>&) override {}
};

// Owns the runtime and an empty scene with a main camera. The scene and camera pointers are not
// owned and go stale when a test loads the scene again.
struct PhysicsFixture : ::testing::Test {
    Runtime runtime{std::make_unique<HeadlessBackend>()};
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    void SetUp() override {
        SceneManager::Register("PhysicsTest", [](Scene&) {});
        // The load is only requested here. ApplyPendingLoad carries it out, so the active scene is
        // fetched after that call.
        SceneManager::LoadScene("PhysicsTest");
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
        auto& cam = scene->CreateObject("Camera");
        // The tag is what lets Camera::main() find this camera, which the press test relies on.
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
    }
    // Adds a box collider on a new object, one unit wide unless told otherwise. The position is
    // local, so under a parent it is an offset from that parent. Without a Rigidbody the box is
    // static.
    BoxCollider& Box(const char* name, glm::vec3 pos, SceneObject* parent = nullptr,
                     glm::vec3 size = glm::vec3(1)) {
        auto& o = scene->CreateObject(name, parent);
        o.transform().SetLocalPosition(pos);
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        return c;
    }
    // What the game does: a ray from the camera through the screen point of a world position.
    SceneObject* HitAt(glm::vec3 world) {
        RaycastHit hit;
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return Physics::Raycast(camera->ScreenPointToRay(s), hit) ? hit.gameObject : nullptr;
    }
    void StepSeconds(float seconds) {
        // Rounds to whole frames, so 0.1 s gives 6 even if the float product falls just short of
        // 6, where a plain cast would give 5.
        int frames = int(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) runtime.Step(1.0f / 60);
    }
};
}  // namespace

// Takes boxes out of the casts in different ways: disabled collider, inactive object, destroyed
// object and inactive ancestor. No frame is stepped in between, so each change has to take effect
// at once.
TEST_F(PhysicsFixture, RayThroughAScreenPointHitsTheNearestEnabledBox) {
    auto& front = Box("Front", {1, 1, 0});
    auto& back = Box("Back", {1, 1, 3});
    auto& side = Box("Side", {-2, 0, 0});
    EXPECT_EQ(HitAt({1, 1, 0}), &front.gameObject());
    EXPECT_EQ(HitAt({-2, 0.4f, 0}), &side.gameObject());
    EXPECT_EQ(HitAt({0, -3, 0}), nullptr);

    front.SetEnabled(false);
    EXPECT_EQ(HitAt({1, 1, 0}), &back.gameObject());
    // Enabled again before the object is deactivated, so that the next miss on Front can come only
    // from SetActive.
    front.SetEnabled(true);
    front.gameObject().SetActive(false);
    EXPECT_EQ(HitAt({1, 1, 0}), &back.gameObject());
    // Back must not be used after this. With Front still inactive, the ray has nothing left to
    // hit.
    back.gameObject().Destroy();
    EXPECT_EQ(HitAt({1, 1, 0}), nullptr);
    front.gameObject().SetActive(true);
    EXPECT_EQ(HitAt({1, 1, 0}), &front.gameObject());

    auto& shelf = scene->CreateObject("Shelf");
    auto& onShelf = Box("OnShelf", {0, -2, 0}, &shelf);
    EXPECT_EQ(HitAt({0, -2, 0}), &onShelf.gameObject());
    shelf.SetActive(false);  // an inactive ancestor hides it too
    EXPECT_EQ(HitAt({0, -2, 0}), nullptr);
}

TEST_F(PhysicsFixture, HitReportsPointNormalAndDistanceExactly) {
    auto& box = Box("Box", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0.2f, 0.1f, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, &box);
    // The unit box has its near face at z = -0.5, and the ray starts at z = -10, which makes 9.5.
    // The ray's offset of (0.2, 0.1) is well within the half side of 0.5.
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-5f);
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));

    // Turned 45 degrees about y, the edge faces the ray; scaled by 2 the half diagonal doubles.
    box.transform().SetLocalEulerAngles({0, 45, 0});
    // A unit box has a half diagonal of about 0.707; doubled it is 1.414, which puts the near edge
    // at z = -1.414 and the hit at a distance of about 8.586.
    box.transform().SetLocalScale(glm::vec3(2));
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4f);

    // The distance is in world units even for a direction that is not unit length.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 4}}, hit));
    // A distance counted in lengths of the direction vector would come out near 2.15 here instead
    // of 8.586.
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4f);

    // Too short, starting inside, without a direction, or masked out: no hit.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 0}}, hit));
    // The box's edge is about 8.586 away, beyond the limit of 5.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit, 5.0f));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    box.gameObject().SetLayer(5);
    // The mask has one bit for each layer. Clearing bit 5 skips the box, and on the next line a
    // mask of bit 5 alone finds it again.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit, Physics::kInfinity, ~(1u << 5)));
    EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit, Physics::kInfinity, 1u << 5));
}

// Nothing is stepped in this test, so each cast has to use the placement and fields as they are at
// that moment. Checking the old place as well as the new one catches a collider left behind.
TEST_F(PhysicsFixture, CollidersAreFoundWhereTheirTransformsAreNow) {
    auto& shelfA = scene->CreateObject("ShelfA");
    auto& shelfB = scene->CreateObject("ShelfB");
    shelfB.transform().SetPosition({3, 0, 0});
    auto& slot = Box("Slot", {0, 2, 0}, &shelfA, glm::vec3(0.5f));
    EXPECT_EQ(HitAt({0, 2, 0}), &slot.gameObject());

    slot.transform().SetLocalPosition({0, -2, 0});  // moved by hand
    EXPECT_EQ(HitAt({0, 2, 0}), nullptr);
    EXPECT_EQ(HitAt({0, -2, 0}), &slot.gameObject());

    shelfA.transform().SetPosition({-3, 0, 0});  // only the parent moved
    EXPECT_EQ(HitAt({0, -2, 0}), nullptr);
    EXPECT_EQ(HitAt({-3, -2, 0}), &slot.gameObject());

    // The local position (0, -2, 0) is kept, so under ShelfB at x = 3 the slot is now at (3, -2,
    // 0) in the world.
    slot.gameObject().SetParent(&shelfB, false);  // re-parented, local placement kept
    EXPECT_EQ(HitAt({-3, -2, 0}), nullptr);
    EXPECT_EQ(HitAt({3, -2, 0}), &slot.gameObject());

    EXPECT_EQ(HitAt({3.9f, -2, 0}), nullptr);
    // The slot moves to (3, -8, 0), and its side grows from 0.5 to 2. It now covers x from 2 to 4,
    // so 3.9 hits, while before it reached only 3.25.
    shelfB.transform().SetLocalScale(glm::vec3(4));  // world scale grows the box (and moves it)
    EXPECT_EQ(HitAt({3.9f, -8, 0}), &slot.gameObject());
    // Both fields are scaled by the parent's 4: the centre offset becomes 2, putting the box at x
    // = 5, and its side becomes 1. It covers 4.5 to 5.5, so a ray at x = 3 misses.
    slot.center = {0.5f, 0, 0};  // collider fields edited in place are picked up too
    slot.size = glm::vec3(0.25f);
    EXPECT_EQ(HitAt({3, -8, 0}), nullptr);
    EXPECT_EQ(HitAt({5, -8, 0}), &slot.gameObject());
}

// Simulates one second with three bodies placed apart so they do not touch: one falling freely,
// one kinematic and one driven by a constant force and torque without gravity.
TEST_F(PhysicsFixture, DynamicBodiesFallAndAreDrivenByForceAndTorque) {
    auto& faller = Box("Faller", {0, 10, 0});
    auto& body = faller.gameObject().AddComponent<Rigidbody>();
    auto& pinned = Box("Pinned", {5, 10, 0});
    pinned.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& pushed = scene->CreateObject("Pushed");  // collider added after the body
    auto& pushedBody = pushed.AddComponent<Rigidbody>();
    pushed.AddComponent<BoxCollider>();
    pushed.transform().SetPosition({0, 0, 20});
    pushedBody.SetUseGravity(false);
    pushedBody.SetMass(2);
    // The collider was added after the body, so this shows that the body picks up later additions
    // too.
    ASSERT_EQ(pushedBody.colliders().size(), 1u);

    struct Pusher : Component {
        Rigidbody* body = nullptr;
        // Applied in FixedUpdate, once per physics step, so the push stays constant however many
        // frames are drawn. The body pointer has to be set before the first step.
        void FixedUpdate() override {
            body->AddForce({4, 0, 0});
            body->AddTorque({0, 1, 0});
        }
    };
    pushed.AddComponent<Pusher>().body = &pushedBody;

    StepSeconds(1.0f);
    // The time simulated in whole fixed steps, nearest to one second. With a step of 0.02 s, for
    // example, that is 50 steps and t = 1, a fall of about 4.9. The tolerance of 0.3 leaves room
    // for integration in steps.
    float t = Time::fixedDeltaTime() * std::floor(1.0f / Time::fixedDeltaTime() + 0.5f);
    EXPECT_NEAR(faller.transform().position().y, 10 - 0.5f * 9.81f * t * t, 0.3f);
    EXPECT_LT(body.velocity().y, -9.0f);
    EXPECT_EQ(pinned.transform().position(), glm::vec3(5, 10, 0));
    // a = F / m = 2: after ~1 s, x ~ 1 and vx ~ 2, no fall.
    EXPECT_NEAR(pushed.transform().position().x, 1.0f, 0.1f);
    EXPECT_NEAR(pushedBody.velocity().x, 2.0f, 0.1f);
    EXPECT_NEAR(pushed.transform().position().y, 0.0f, 1e-4f);
    // A solid unit cube of mass 2 has an inertia of 1/3 about y, so a torque of 1 gives roughly 3
    // rad/s after a second. The low limits check that it turns, not the exact rate.
    EXPECT_GT(pushedBody.angularVelocity().y, 0.5f);
    EXPECT_GT(std::fabs(glm::eulerAngles(pushed.transform().rotation()).y), 0.1f);

    // The simulated pose is where casts find the body.
    RaycastHit hit;
    glm::vec3 at = faller.transform().position();
    ASSERT_TRUE(Physics::Raycast(Ray{at - glm::vec3(0, 0, 5), {0, 0, 1}}, hit));
    EXPECT_EQ(hit.rigidbody, &body);
}

TEST_F(PhysicsFixture, SwitchingPhysicsOffMakesAGoodKinematicAndUnpickable) {
    // A good held by the player: kinematic, its collider off, moved by hand; then thrown.
    auto& good = Box("Good", {0, 0, 0});
    auto& body = good.gameObject().AddComponent<Rigidbody>();
    // Both switches go together: kinematic stops gravity and forces from moving the good, and the
    // disabled collider keeps rays from finding it.
    auto setPhysics = [&](bool on) {
        body.SetIsKinematic(!on);
        good.SetEnabled(on);
    };
    setPhysics(false);
    good.transform().SetPosition({1, 1, 0});
    StepSeconds(0.5f);
    // Exact equality, since a kinematic body has to stay precisely where it was put by hand.
    EXPECT_EQ(good.transform().position(), glm::vec3(1, 1, 0));
    EXPECT_EQ(HitAt({1, 1, 0}), nullptr);

    setPhysics(true);
    // An impulse changes the velocity at once by 100 divided by the mass, so six frames are enough
    // to pass z = 1. The cast on the next line runs before any step and still finds the good at
    // its old place.
    body.AddForce({0, 0, 100}, ForceMode::Impulse);
    EXPECT_EQ(HitAt({1, 1, 0}), &good.gameObject());
    StepSeconds(0.1f);
    EXPECT_GT(good.transform().position().z, 1.0f);
    EXPECT_LT(good.transform().position().y, 1.0f);
}

// Adds and removes colliders and the body in changing order, to check that neither depends on the
// other having come first or staying until the end.
TEST_F(PhysicsFixture, BodiesAndCollidersComeAndGoInAnyOrder) {
    auto& good = Box("Good", {0, 0, 0});
    auto& extra = good.gameObject().AddComponent<BoxCollider>();
    extra.center = {2, 0, 0};
    auto& body = good.gameObject().AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    // Both colliders were there before the body, which has to collect them when it is added.
    ASSERT_EQ(body.colliders().size(), 2u);
    EXPECT_EQ(HitAt({2, 0, 0}), &good.gameObject());

    DestroyComponent(extra);  // the body keeps simulating without it
    // One unit a second upwards without gravity brings the good to about y = 0.5 in half a second,
    // so the next cast looks for the removed collider at the current height.
    body.SetVelocity({0, 1, 0});
    StepSeconds(0.5f);
    EXPECT_EQ(body.colliders().size(), 1u);
    EXPECT_EQ(HitAt({2, good.transform().position().y, 0}), nullptr);

    DestroyComponent(body);  // the remaining collider stays, now static
    StepSeconds(0.5f);
    glm::vec3 at = good.transform().position();
    // The height reached while simulated is kept once the body is gone. The exact comparison after
    // another half second shows that nothing moves the good any more.
    EXPECT_GT(at.y, 0.4f);
    StepSeconds(0.5f);
    EXPECT_EQ(good.transform().position(), at);
    RaycastHit hit;
    // Casts like HitAt, but keeps the whole hit, since the collider and the missing body are
    // checked too.
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(camera->WorldToScreenPoint(at)), hit));
    EXPECT_EQ(hit.collider, &good);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // Unloading with everything still registered tears down cleanly.
    auto& other = Box("Other", {4, 0, 0});
    other.gameObject().AddComponent<Rigidbody>();
    SceneManager::LoadScene("PhysicsTest");
    SceneManager::ApplyPendingLoad();
    // Casts a plain ray because the camera belonged to the scene just unloaded. The old box at x =
    // 4 was right in its path.
    EXPECT_FALSE(Physics::Raycast(Ray{{4, 0, -10}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsFixture, AuthoredFieldsBindThroughTheRegistry) {
    // Finds the component type by name and binds the JSON through its registered function. A
    // failed ASSERT leaves only this lambda, so the caller goes on with the component unbound.
    auto bind = [](const char* type, Component& c, const char* json) {
        const auto* entry = ComponentRegistry::Find(std::string_view(type));
        ASSERT_NE(entry, nullptr) << type;
        JsonBinder b(nlohmann::json::parse(json));
        entry->bind(c, b);
    };
    auto& slot = scene->CreateObject("Slot");
    auto created = ComponentRegistry::Find(std::string_view("BoxCollider"))->create();
    // The typed pointer is taken before ownership moves to the object, and stays usable while the
    // object keeps the component.
    auto* box = dynamic_cast<BoxCollider*>(created.get());
    ASSERT_NE(box, nullptr);
    slot.AttachComponent(std::move(created));
    bind("BoxCollider", *box, R"({"center": [0, 0.4, 0], "size": [0.8, 0.86, 0.6], "isTrigger": true})");
    EXPECT_EQ(box->center, glm::vec3(0, 0.4f, 0));
    EXPECT_EQ(box->size, glm::vec3(0.8f, 0.86f, 0.6f));
    EXPECT_EQ(HitAt({0, 0.4f, 0}), &slot);  // a trigger is still hit
    // The box covers y from -0.03 to 0.83. The ray aimed at y = 0.9 rises from the camera at y = 0
    // and is already at about 0.87 at the near face, so it passes just above.
    EXPECT_EQ(HitAt({0, 0.9f, 0}), nullptr);

    auto& body = slot.AddComponent<Rigidbody>();
    bind("Rigidbody", body, R"({"isKinematic": true, "mass": 3, "useGravity": false})");
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FLOAT_EQ(body.mass(), 3);
    EXPECT_FALSE(body.useGravity());

    auto& cam = *camera;
    bind("Camera", cam, R"({"fieldOfView": 52, "farClipPlane": 60, "backgroundColor": "#F6E3C6"})");
    EXPECT_FLOAT_EQ(cam.fieldOfView, 52);
    EXPECT_FLOAT_EQ(cam.farClipPlane, 60);

    // One value that must be refused, with the field the error has to name. For the clip planes
    // that is farClipPlane, since 2 lies in front of the near plane at 5.
    struct Bad {
        const char* type;
        Component* target;
        const char* json;
        const char* field;
    } bad[] = {
        {"BoxCollider", box, R"({"size": [1, -1, 1]})", "size"},
        {"BoxCollider", box, R"({"center": "middle"})", "center"},
        {"Rigidbody", &body, R"({"mass": 0})", "mass"},
        {"Camera", &cam, R"({"nearClipPlane": 5, "farClipPlane": 2})", "farClipPlane"},
        {"Camera", &cam, R"({"fieldOfView": 180})", "fieldOfView"},
    };
    for (const Bad& b : bad) {
        try {
            bind(b.type, *b.target, b.json);
            ADD_FAILURE() << b.type << " accepted " << b.json;
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with the field's name.
            EXPECT_EQ(std::string(e.what()).rfind(b.field, 0), 0u) << e.what();
        }
    }
}

TEST_F(PhysicsFixture, APressOnTheScreenPicksTheBoxUnderIt) {
    // The goods module's path: a pointer press, a ray from the main camera, the nearest box.
    struct Picker : Component {
        std::vector<SceneObject*> picked;
        void Update() override {
            for (const PointerEvent& e : Input::PointerEvents()) {
                if (e.phase != PointerPhase::Down) continue;
                RaycastHit hit;
                bool found =
                    Physics::Raycast(Camera::main()->ScreenPointToRay(glm::vec3(e.position, 0)), hit);
                // A press on nothing is stored as null, so the list shows the number and order of
                // the presses as well as what they hit.
                picked.push_back(found ? hit.gameObject : nullptr);
            }
        }
    };
    auto& picker = scene->CreateObject("Picker").AddComponent<Picker>();
    auto& left = Box("Left", {-1.5f, 0, 0});
    auto& right = Box("Right", {1.5f, 0, 0});
    // The cast holds because the fixture builds its runtime on a HeadlessBackend.
    auto& backend = static_cast<HeadlessBackend&>(runtime.backend());
    // The second point is 0.3 above the centre but within the half side of 0.5. The third falls in
    // the gap between the boxes, which cover x from -2 to -1 and from 1 to 2.
    for (glm::vec3 at : {glm::vec3(-1.5f, 0, 0), glm::vec3(1.5f, 0.3f, 0), glm::vec3(0, 0, 0)}) {
        backend.Press(glm::vec2(camera->WorldToScreenPoint(at)));
        runtime.Step(1.0f / 60);
        // Released in a step of its own, so the next press arrives as a new Down event.
        backend.Release(glm::vec2(camera->WorldToScreenPoint(at)));
        runtime.Step(1.0f / 60);
    }
    EXPECT_EQ(picker.picked, (std::vector<SceneObject*>{&left.gameObject(), &right.gameObject(), nullptr}));
}

TEST_F(PhysicsFixture, AFallingBodyComesToRestOnAStaticBox) {
    auto& floor = Box("Floor", {0, -0.5f, 0});
    floor.transform().SetLocalScale({10, 1, 10});  // top face at y = 0
    auto& crate = Box("Crate", {0, 3, 0}, nullptr, glm::vec3(0.5f));
    auto& body = crate.gameObject().AddComponent<Rigidbody>();
    // At x = 3 it is above the floor, which reaches from -5 to 5, so it ends up below by passing
    // through and not by missing it.
    auto& ghost = Box("Ghost", {3, 3, 0}, nullptr, glm::vec3(0.5f));  // a trigger body passes through
    ghost.gameObject().AddComponent<Rigidbody>();
    ghost.isTrigger = true;
    StepSeconds(3.0f);
    // The crate's half side is 0.25, so it rests with its centre that far above the floor's top.
    // The fall takes about 0.75 s, and the rest of the 3 s lets it settle.
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);
    EXPECT_LT(ghost.transform().position().y, -10.0f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
    // A trigger floor lets it through.
    floor.isTrigger = true;
    // A body at rest may have gone to sleep and would then not notice that its floor stopped
    // holding it.
    body.WakeUp();
    StepSeconds(0.5f);
    EXPECT_LT(crate.transform().position().y, -0.5f);
}

TEST_F(PhysicsFixture, AnIdleKinematicGoodSleepsAndWakesWhenMovedOrHit) {
    // A good resting on a shelf: kinematic, left alone, so Bullet stops updating it.
    auto& shelf = Box("Shelf", {0, 0, 0});
    auto& shelfBody = shelf.gameObject().AddComponent<Rigidbody>();
    shelfBody.SetIsKinematic(true);
    StepSeconds(3.0f);
    EXPECT_TRUE(shelfBody.IsSleeping());
    EXPECT_EQ(HitAt({0, 0, 0}), &shelf.gameObject());

    // A thrown good still lands on it while it sleeps.
    auto& thrown = Box("Thrown", {0, 2, 0}, nullptr, glm::vec3(0.5f));
    auto& thrownBody = thrown.gameObject().AddComponent<Rigidbody>();
    StepSeconds(4.0f);
    // The shelf's top is at 0.5 and the good's half side is 0.25, so it rests at 0.75. The fall
    // takes about half a second; the remaining time lets it fall asleep for the next check.
    EXPECT_NEAR(thrown.transform().position().y, 0.75f, 0.03f);
    EXPECT_TRUE(thrownBody.IsSleeping() && shelfBody.IsSleeping());

    // Moved by hand it wakes, and rays find it where it is now.
    shelf.transform().SetPosition({3, 0, 0});
    StepSeconds(0.1f);
    EXPECT_FALSE(shelfBody.IsSleeping());
    EXPECT_EQ(HitAt({3, 0, 0}), &shelf.gameObject());
    EXPECT_EQ(shelf.transform().position(), glm::vec3(3, 0, 0));
    StepSeconds(1.0f);
    // The test does not touch this good, so it falls only if the shelf's leaving wakes it. At x =
    // 3 the shelf covers 2.5 to 3.5 and no longer reaches under it.
    EXPECT_LT(thrown.transform().position().y, 0.0f);  // its support moved away
}
