/*
 * Checks materials from their JSON form through to the renderers that use them. The first tests
 * load and parse materials directly; the fixture tests put MeshRenderer components into an empty
 * scene and look at shared and own materials, world bounds and templates. Sharing is checked by
 * comparing pointers, because two renderers count as using one material or mesh only when they
 * hold the same object. Broken input must raise an error that names both the file and the
 * offending part.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

using namespace Engine;

namespace {

TEST(MaterialTest, GoodsMaterialsLoadSharedAndDifferOnlyInShading) {
    auto normal = Resources::Load<Material>("Materials/Goods/GoodsMaterial");
    auto dimmed = Resources::Load<Material>("Materials/Goods/GoodsMaterialInactive");
    ASSERT_TRUE(normal);
    ASSERT_TRUE(dimmed);
    // Compares pointers: a second load of the same path must return the object already loaded, not
    // an equal copy.
    EXPECT_EQ(normal, Resources::Load<Material>("Materials/Goods/GoodsMaterial"));
    EXPECT_EQ(normal->color, Color::White());  // goods carry their own colours
    EXPECT_EQ(dimmed->color, Color::White());
    EXPECT_LT(dimmed->brightness, normal->brightness);
    EXPECT_LT(dimmed->saturation, normal->saturation);
    EXPECT_TRUE(dimmed->lighterMesh);  // goods pushed back draw their lighter copy
    EXPECT_FALSE(normal->lighterMesh);
    EXPECT_FALSE(normal->isTransparent());
    // A missing material gives a null pointer, not an exception, so callers have to test the
    // result.
    EXPECT_FALSE(Resources::Load<Material>("Materials/NoSuchMaterial"));
    Resources::UnloadAll();
}

TEST(MaterialTest, MalformedFieldsNameTheFileAndField) {
    // Each row pairs a document holding one fault with text the error must contain. The last row
    // has no field to name, as its root is an array, so the message must speak of an object
    // instead.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"shader": "Toon"})", "'shader'"},
        {R"({"color": "red"})", "'color'"},
        {R"({"specular": "high"})", "'specular'"},
        {R"({"renderQueue": 1.5})", "'renderQueue'"},
        {R"({"lighterMesh": 1})", "'lighterMesh'"},
        {R"({"texture": "Textures/Missing"})", "'texture'"},
        {R"([1, 2])", "object"},
    };
    for (auto [json, field] : bad) {
        try {
            Material::FromJson(nlohmann::json::parse(json), "Materials/Broken.json");
            // Reached only if the parser accepted the row; the failure is recorded and the loop
            // goes on to the next one.
            ADD_FAILURE() << "accepted " << json;
        } catch (const std::runtime_error& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("Materials/Broken.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(field), std::string::npos) << msg;
        }
    }
    // The last two hex digits are the alpha: 80 is 128 of 255, so the material is not opaque and
    // must report itself as transparent.
    auto m = Material::FromJson(nlohmann::json::parse(R"({"shader": "Unlit", "color": "#FFFFFF80"})"), "x");
    EXPECT_EQ(m->shader, MaterialShader::Unlit);
    EXPECT_TRUE(m->isTransparent());
}

// Starts each test with a new headless runtime and an empty scene, so the only renderers in it are
// those the test adds.
struct RendererFixture : ::testing::Test {
    Runtime runtime{std::make_unique<HeadlessBackend>()};
    Scene* scene = nullptr;
    void SetUp() override {
        SceneManager::Register("Renderers", [](Scene&) {});
        SceneManager::LoadScene("Renderers");
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
    }
    // Gives each renderer an object of its own. The material may be null, which the tests use for
    // a renderer without one.
    MeshRenderer& Add(const std::string& name, std::shared_ptr<Material> m) {
        auto& r = scene->CreateObject(name).AddComponent<MeshRenderer>();
        r.SetSharedMaterial(std::move(m));
        return r;
    }
};

TEST_F(RendererFixture, OwnMaterialCopyLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Wall");
    auto& a = Add("A", shared);
    auto& b = Add("B", shared);
    shared->color = Color::FromBytes(10, 20, 30);  // edits through the shared material reach both
    EXPECT_EQ(b.sharedMaterial()->color, Color::FromBytes(10, 20, 30));

    // The first call copies the shared material and puts the copy in its place on this renderer
    // alone. The red set below must therefore reach neither the shared material nor renderer b.
    Material& own = a.material();
    own.color = Color::FromBytes(200, 0, 0);
    EXPECT_EQ(&own, &a.material());  // copied once
    EXPECT_EQ(a.sharedMaterial().get(), &own);
    EXPECT_EQ(shared->color, Color::FromBytes(10, 20, 30));
    EXPECT_EQ(b.sharedMaterial(), shared);

    // Handing the renderer a shared material again, then asking for its own, makes a fresh copy.
    a.SetSharedMaterial(shared);
    EXPECT_NE(&a.material(), shared.get());
    // The colour is that of the shared material, not the red of the earlier copy, which shows that
    // the old copy was not brought back.
    EXPECT_EQ(a.material().color, Color::FromBytes(10, 20, 30));

    // With no material there is nothing to copy, and since material() returns a reference it
    // throws instead of returning null.
    EXPECT_THROW(Add("C", nullptr).material(), std::logic_error);
}

TEST_F(RendererFixture, BoundsFollowTheObjectInTheWorld) {
    auto& r = Add("Good", nullptr);
    r.SetMesh(Mesh::Box({1, 2, 1}));
    SceneObject& parent = scene->CreateObject("Slot");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale(glm::vec3(2));
    // With false the object keeps its local values and takes on the parent's scale of 2. Were its
    // world size kept instead, the extents below would come out at half the expected value.
    r.gameObject().SetParent(&parent, false);
    r.transform().SetLocalPosition({0, 1, 0});
    // The parent's scale doubles both the offset and the box: the centre is at y = 0 + 2 * 1 = 2,
    // and the half height of 1 becomes 2. The x of 10 is the parent's own position.
    Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-5f);
    EXPECT_NEAR(b.center.y, 2, 1e-5f);
    EXPECT_NEAR(b.extents.y, 2, 1e-5f);
    // Without a mesh the bounds have no size, and asking for them is still allowed.
    r.SetMesh(nullptr);
    EXPECT_EQ(r.bounds().extents, glm::vec3(0));
}

}  // namespace

namespace {

// Authored goods: a template names its mesh (or lists it inline) and a shared material.
TEST_F(RendererFixture, TemplatesAuthorRenderersAndShareInlineMeshes) {
    // One template covers the three kinds of authored part: an inline mesh on the root, a built-in
    // mesh on one child and a particle system on another.
    auto good = nlohmann::json::parse(R"({
        "name": "Good",
        "components": [
            {"type": "MeshRenderer", "material": "Materials/Goods/GoodsMaterial", "blobShadow": 0.5,
             "parts": [{"shape": "capsule", "radius": 0.2, "height": 0.8, "color": "#5CD68C",
                        "position": [0, 0.4, 0]}]}],
        "children": [
            {"name": "Cap", "components": [{"type": "MeshRenderer", "mesh": "Builtin/Cylinder",
                                             "material": "Materials/Goods/GoodsMaterial"}]},
            {"name": "Sparkles", "components": [{"type": "ParticleSystem", "duration": 0.75, "burstCount": 9,
                                                  "startColor": "#FFE58A", "gravity": [0, -2, 0]}]}]})");
    // Parsed once and instantiated twice, so that the two copies can be compared for what they
    // share.
    Template tpl(good, "Prefabs/Test.json");
    SceneObject* a = Instantiate(tpl, *scene);
    SceneObject* b = Instantiate(tpl, *scene);
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->mesh(), rb->mesh());  // copies batch together
    // The capsule is 0.8 high and centred at y = 0.4, so it reaches from 0 to 0.8. This shows that
    // the part's position is built into the mesh.
    EXPECT_NEAR(ra->mesh()->bounds().max().y, 0.8f, 1e-4f);
    EXPECT_EQ(ra->sharedMaterial(), Resources::Load<Material>("Materials/Goods/GoodsMaterial"));
    EXPECT_FLOAT_EQ(ra->blobShadow, 0.5f);
    // A built-in name must resolve to the same mesh object that Mesh::Builtin hands out, also on a
    // child object.
    EXPECT_EQ(a->Find("Cap")->GetComponent<MeshRenderer>()->mesh(), Mesh::Builtin("Builtin/Cylinder"));
    auto* ps = a->Find("Sparkles")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_FLOAT_EQ(ps->duration, 0.75f);
    EXPECT_EQ(ps->particleCount(), 9);  // played on creation
    EXPECT_EQ(ps->gravity, glm::vec3(0, -2, 0));

    // Each row is one faulty component and a piece of text the error has to contain. The first
    // names a mesh and also lists parts, which exclude each other.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"type": "MeshRenderer", "mesh": "Builtin/Cube", "parts": [{"shape": "box"}]})", "not both"},
        {R"({"type": "MeshRenderer", "parts": [{"shape": "blob"}]})", "unknown shape"},
        {R"({"type": "MeshRenderer", "mesh": "Meshes/Nowhere"})", "mesh"},
        {R"({"type": "ParticleSystem", "duration": "long"})", "duration"},
    };
    for (auto [component, mentions] : bad) {
        // The inner braces wrap the parsed component in an array of one, the form a template
        // expects for its components.
        nlohmann::json j = {{"name", "Broken"}, {"components", {nlohmann::json::parse(component)}}};
        try {
            // Building the template and instantiating it are both inside the try, so the error may
            // come from either step.
            Instantiate(Template(j, "Prefabs/Broken.json"), *scene);
            ADD_FAILURE() << "accepted " << component;
        } catch (const std::exception& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("Prefabs/Broken.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(mentions), std::string::npos) << msg;
        }
    }
    Resources::UnloadAll();
}

}  // namespace
