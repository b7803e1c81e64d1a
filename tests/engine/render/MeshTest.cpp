/*
 * Checks mesh geometry: the built-in shapes, merging, bounds, meshes authored as JSON parts and
 * the lighter copies made from them. ExpectWellFormed holds the rules a drawable mesh must keep,
 * and tests run it on built, merged and lightened meshes alike. Authored meshes are compared with
 * the same parts merged by hand, which ties the JSON path to the shape functions and to Merge.
 * Malformed parts, counts out of range and too many vertices in total must all be refused with an
 * error that names the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "engine/platform/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/scene/AuthoredDataError.h"

using namespace Engine;

namespace {

void ExpectNear(glm::vec3 got, glm::vec3 want, float eps, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.z, want.z, eps) << what;
}

// Every triangle faces the way its vertex normals point: in the left-handed world a front face's raw
// cross product points inwards, which is what back-face culling relies on. Normals are unit length.
void ExpectWellFormed(const Mesh& m, const std::string& what) {
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // check.
    ASSERT_FALSE(m.indices().empty()) << what;
    ASSERT_EQ(m.indices().size() % 3, 0u) << what;
    int wrong = 0;
    for (size_t t = 0; t < m.indices().size(); t += 3) {
        const Vertex& a = m.vertices()[m.indices()[t]];
        const Vertex& b = m.vertices()[m.indices()[t + 1]];
        const Vertex& c = m.vertices()[m.indices()[t + 2]];
        // The sum of the three normals stands for the way the surface faces, so a positive dot
        // product means the triangle is wound the wrong way round. The small tolerance lets
        // triangles without area pass, as their cross product is zero and has no direction.
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) > 1e-7f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what << ": triangles facing inwards";
    for (const Vertex& v : m.vertices()) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << what;
}

TEST(MeshTest, PrimitivesHaveTheirSizeOutwardNormalsAndFrontFaces) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Mesh>()> make;
        // The full extent along each axis, not half of it.
        glm::vec3 size;
    };
    // Sizes follow from the arguments: the torus is 2 * (1 + 0.25) = 2.5 wide and 2 * 0.25 = 0.5
    // high, and the lathe is twice its widest profile radius, 0.6. The capsule asked to be 0.2
    // high cannot be lower than its two caps of radius 0.5, so it comes out as a ball of size 1.
    const Case cases[] = {
        {"box",
         [] {
             return Mesh::Box({1, 2, 3});
         },
         {1, 2, 3}},
        {"rounded box",
         [] {
             return Mesh::RoundedBox({1, 0.5f, 2}, 0.1f);
         },
         {1, 0.5f, 2}},
        {"rounded box, radius past half the smallest side",
         [] {
             // A radius of 5 must not make the box grow: the size stays as asked, which leaves at
             // most 0.2 for the rounding on the shortest side.
             return Mesh::RoundedBox({1, 0.4f, 1}, 5);
         },
         {1, 0.4f, 1}},
        {"cylinder", [] { return Mesh::Cylinder(0.5f, 2); }, {1, 2, 1}},
        {"cone", [] { return Mesh::Cone(1, 1); }, {2, 1, 2}},
        {"sphere", [] { return Mesh::Sphere(1); }, {2, 2, 2}},
        {"capsule", [] { return Mesh::Capsule(0.25f, 1.5f); }, {0.5f, 1.5f, 0.5f}},
        {"capsule shorter than its caps", [] { return Mesh::Capsule(0.5f, 0.2f); }, {1, 1, 1}},
        {"torus", [] { return Mesh::Torus(1, 0.25f); }, {2.5f, 0.5f, 2.5f}},
        {"lathe",
         [] {
             return Mesh::Lathe({{0.2f, 0}, {0.3f, 0.5f}, {0.1f, 1}});
         },
         {0.6f, 1, 0.6f}},
        {"plane",
         [] {
             return Mesh::Plane({2, 3});
         },
         {2, 0, 3}},
        {"quad",
         [] {
             return Mesh::Quad({2, 3});
         },
         {2, 3, 0}},
    };
    for (const auto& c : cases) {
        auto m = c.make();
        ExpectWellFormed(*m, c.name);
        // Round primitives are polygons, so their box may be a little inside the true circle.
        ExpectNear(m->bounds().size(), c.size, 0.02f * std::max({c.size.x, c.size.y, c.size.z}), c.name);
    }
    // A lathe's y range is the profile's; the sphere is centred.
    EXPECT_NEAR(Mesh::Lathe({{0.2f, 0}, {0.2f, 1}})->bounds().min().y, 0.0f, 1e-6f);
    ExpectNear(Mesh::Sphere(1)->bounds().center, glm::vec3(0), 1e-5f, "sphere centre");
}

TEST(MeshTest, MergePlacesTintsAndKeepsMirroredPartsFrontFacing) {
    auto box = Mesh::Box(glm::vec3(1), Color::FromBytes(200, 100, 50));
    Mesh m("Combined");
    m.Merge(*box);
    m.Merge(*box, glm::translate(glm::mat4(1), {3, 0, 0}), {0.5f, 1, 1, 1});
    // A negative x scale turns the winding of every triangle round. Merge has to swap it back, or
    // ExpectWellFormed at the end would count this copy's triangles as facing inwards.
    m.Merge(*box, glm::scale(glm::mat4(1), {-1, 2, 1}));  // mirrored
    // Merge appends and never joins equal vertices, so three copies give exactly three times the
    // count.
    EXPECT_EQ(m.vertices().size(), box->vertices().size() * 3);
    // The lowest y comes from the third copy, whose half height is 0.5 * 2 = 1; the highest x
    // comes from the second, at 3 + 0.5.
    ExpectNear(m.bounds().min(), {-0.5f, -1, -0.5f}, 1e-5f, "min");
    ExpectNear(m.bounds().max(), {3.5f, 1, 0.5f}, 1e-5f, "max");
    // Copies lie one after the other in merge order, so the second starts right after the first
    // copy's vertices.
    const Vertex& tinted = m.vertices()[box->vertices().size()];
    // The tint multiplies the vertex colour: red is 200 * 0.5 = 100, while green stays at 100 * 1.
    EXPECT_EQ(tinted.color[0], 100);
    EXPECT_EQ(tinted.color[1], 100);
    ExpectWellFormed(m, "merged");
}

TEST(MeshTest, WorldBoundsOfARotatedMeshHoldItsCorners) {
    // The values are centre and half extents, so this box is 2 x 2 x 1.
    Bounds b{{0, 1, 0}, {1, 1, 0.5f}};
    // The rotation acts first and the translation after it. The box's centre lies on the y axis,
    // so the turn leaves it there and only the shift by 5 moves it.
    glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1), {5, 0, 0}), glm::radians(90.0f), {0, 1, 0});
    Bounds w = b.Transformed(m);
    ExpectNear(w.center, {5, 1, 0}, 1e-5f, "centre");
    // A quarter turn about y swaps the x and z extents, 1 and 0.5.
    ExpectNear(w.extents, {0.5f, 1, 1}, 1e-5f, "extents");
}

TEST(MeshTest, AuthoredMeshesComposePartsAndNameTheBrokenPart) {
    // The cylinder spans y from 0 to 1. The sphere's radius of 0.25 is doubled by its y scale, so
    // it spans 1.25 - 0.5 = 0.75 to 1.75 and sets the top of the mesh.
    auto j = nlohmann::json::parse(R"({"parts": [
        {"shape": "cylinder", "radius": 0.5, "height": 1, "position": [0, 0.5, 0], "color": "#FF0000"},
        {"shape": "sphere", "radius": 0.25, "position": [0, 1.25, 0], "scale": [1, 2, 1]}]})");
    auto m = Mesh::FromJson(j, "Meshes/Test.json");
    EXPECT_NEAR(m->bounds().min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(m->bounds().max().y, 1.75f, 1e-3f);
    // Parts are laid down in the order they are listed, so the first vertex belongs to the red
    // cylinder.
    EXPECT_EQ(m->vertices().front().color[0], 255);
    EXPECT_EQ(m->vertices().front().color[1], 0);

    struct Bad {
        const char* json;
        const char* mentions;
    };
    // Each row is a faulty mesh and the text its error must contain. Parts are numbered from 0, so
    // the fault in the second box is reported as parts[1], not hidden behind the valid part before
    // it.
    const Bad bad[] = {
        {R"({"parts": []})", "parts"},
        {R"({"parts": [{"shape": "teapot"}]})", "'parts[0]': unknown shape 'teapot'"},
        {R"({"parts": [{"shape": "box"}, {"shape": "box", "size": [1, 2]}]})", "'parts[1]': 'size'"},
        {R"({"parts": [{"shape": "box", "color": "#GG0000"}]})", "'color'"},
        {R"({"parts": [{"shape": "lathe", "profile": [[1, 0]]}]})", "'profile'"},
        {R"({"parts": [{"radius": 1}]})", "missing 'shape'"},
        // Counts out of range: undefined float->int conversion, memory growing without end, silent
        // acceptance of 1e30, and the overflow of rounding rings up to even.
        {R"({"parts": [{"shape": "sphere", "segments": 3e9}]})",
         "'segments' must be a whole number from 3 to 256"},
        {R"({"parts": [{"shape": "sphere", "segments": 2e8}]})", "'segments'"},
        {R"({"parts": [{"shape": "cylinder", "segments": 1e30}]})", "'segments'"},
        {R"({"parts": [{"shape": "sphere", "rings": 2147483647}]})",
         "'rings' must be a whole number from 2 to 256"},
        {R"({"parts": [{"shape": "torus", "tubeSegments": -4}]})", "'tubeSegments'"},
        {R"({"parts": [{"shape": "cone", "segments": 12.5}]})", "'segments'"},
        {R"({"parts": [{"shape": "roundedBox", "segments": 0}]})",
         "'segments' must be a whole number from 1"},
        {R"({"parts": [{"shape": "sphere", "radius": 1e39}]})", "'radius' must be between"},
        {R"({"parts": [{"shape": "box", "position": [0, 1e30, 0]}]})", "'position'"},
        {R"({"parts": [{"shape": "lathe", "profile": [[1, 0], [1, 1e300]]}]})", "'profile'"},
        {R"({"parts": [{"shape": "box", "color": [1, 2, 0]}]})", "'color'"},
    };
    for (const auto& b : bad) {
        try {
            Mesh::FromJson(nlohmann::json::parse(b.json), "Meshes/Broken.json");
            ADD_FAILURE() << "accepted " << b.json;
        } catch (const std::runtime_error& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("Meshes/Broken.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(b.mentions), std::string::npos) << msg;
        }
    }
}

// An authored mesh keeps its parts rather than its vertices, and builds them again on each ask: every
// build is the parts merged one by one, to the bit, for the mesh and its lighter copy alike.
TEST(MeshTest, AnAuthoredMeshBuildsTheVerticesOfItsPartsMergedOneByOne) {
    auto mesh = Mesh::FromJson(nlohmann::json::parse(R"({"parts": [
        {"shape": "cylinder", "radius": 0.5, "height": 1, "position": [0, 0.5, 0], "color": "#FF0000"},
        {"shape": "sphere", "radius": 0.25, "position": [0, 1.25, 0], "scale": [1, 2, 1]},
        {"shape": "sphere", "radius": 0.25, "position": [0, -0.25, 0], "scale": [-1, 1, 1]}]})"),
                               "Meshes/Test.json");
    // Scales a part about its own origin and then moves it; the other order would scale the
    // position as well and no longer match the authored mesh.
    auto place = [](glm::vec3 position, glm::vec3 scale) {
        return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
    };
    // Builds the expected mesh by hand, in the order of the JSON parts. Only the spheres take the
    // given counts; the cylinder keeps 24 sides in both versions, so the lighter copy is expected
    // to thin out the spheres alone.
    auto merged = [&](int segments, int rings) {
        auto m = std::make_unique<Mesh>("merged");
        // An authored cylinder has to match a frustum whose two radii are equal, vertex for
        // vertex.
        m->Merge(*Mesh::Frustum(0.5f, 0.5f, 1.0f, *Color::FromHex("#FF0000"), 24),
                 place({0, 0.5f, 0}, {1, 1, 1}));
        m->Merge(*Mesh::Sphere(0.25f, Color::White(), segments, rings), place({0, 1.25f, 0}, {1, 2, 1}));
        m->Merge(*Mesh::Sphere(0.25f, Color::White(), segments, rings), place({0, -0.25f, 0}, {-1, 1, 1}));
        return m;
    };
    // Checks the sizes first and stops on a mismatch, since the byte comparison below would
    // otherwise read past the end of the shorter array. It also holds vertexCount() to the number
    // of vertices actually built.
    auto expectSame = [](const Mesh& got, const Mesh& want, const std::string& what) {
        ASSERT_EQ(got.vertexCount(), want.vertices().size()) << what;
        ASSERT_EQ(got.vertices().size(), want.vertices().size()) << what;
        EXPECT_EQ(got.indices(), want.indices()) << what;
        // Compares raw bytes, so even a rounding difference in the last bit fails.
        EXPECT_EQ(0, std::memcmp(got.vertices().data(), want.vertices().data(),
                                 want.vertices().size() * sizeof(Vertex)))
            << what;
    };
    auto full = merged(24, 16);
    // The JSON gives no counts for its spheres, so they must come out with 24 segments and 16
    // rings.
    expectSame(*mesh, *full, "mesh");
    expectSame(*mesh, *full, "mesh, built again");
    EXPECT_EQ(mesh->bounds().center, full->bounds().center);
    EXPECT_EQ(mesh->bounds().extents, full->bounds().extents);
    ASSERT_TRUE(mesh->lighter());
    // Half the counts each way, 12 and 8, are what the lighter spheres must have.
    expectSame(*mesh->lighter(), *merged(12, 8), "lighter copy");

    // Merged into another mesh, its vertices are there to take.
    Mesh combined("combined");
    combined.Merge(*mesh, glm::translate(glm::mat4(1.0f), {1, 0, 0}));
    ASSERT_EQ(combined.vertices().size(), full->vertices().size());
    // One vertex stands for the rest: it must keep its index in the combined mesh and be moved by
    // 1 along x.
    ExpectNear(combined.vertices()[7].position, full->vertices()[7].position + glm::vec3(1, 0, 0), 1e-6f,
               "placed");
    ExpectNear(combined.bounds().center, full->bounds().center + glm::vec3(1, 0, 0), 1e-6f, "bounds");
}

TEST(MeshTest, AnAuthoredMeshHasAVertexBudget) {
    // Each sphere at the largest counts is 66k vertices: within range one by one, too many together.
    nlohmann::json parts = nlohmann::json::array();
    // A sphere has one more column and row of vertices than its counts, 257 * 257 = 66049. Twenty
    // of them make 1320980, past the limit of 1048576.
    for (int i = 0; i < 20; ++i) parts.push_back({{"shape", "sphere"}, {"segments", 256}, {"rings", 256}});
    try {
        Mesh::FromJson({{"parts", parts}}, "Meshes/Huge.json");
        ADD_FAILURE() << "accepted";
    } catch (const AuthoredDataError& e) {
        // The error carries file and message separately, so the path is compared whole here and
        // not searched for in the text.
        EXPECT_EQ(e.file(), "Meshes/Huge.json");
        EXPECT_NE(e.message().find("more than 1048576 vertices"), std::string::npos) << e.what();
    }
    // Ten spheres stay under the limit at 660490 vertices and must be built in full, not thinned
    // out to fit.
    parts.erase(parts.begin() + 10, parts.end());
    EXPECT_EQ(Mesh::FromJson({{"parts", parts}}, "Meshes/Big.json")->vertices().size(), 10u * 257 * 257);
}

TEST(MeshTest, AnAuthoredMeshCarriesALighterCopyThatKeepsItsShapeAndBounds) {
    // A can: a turned body with a band just outside it, a rim ring and a round top.
    auto can = Mesh::FromJson(nlohmann::json::parse(R"({"parts": [
        {"shape": "lathe", "profile": [[0, 0], [0.2, 0], [0.2, 0.5], [0, 0.5]], "segments": 32},
        {"shape": "cylinder", "radius": 0.203, "height": 0.1, "segments": 28, "position": [0, 0.25, 0]},
        {"shape": "torus", "radius": 0.16, "tubeRadius": 0.02, "segments": 32, "tubeSegments": 8,
         "position": [0, 0.5, 0]},
        {"shape": "sphere", "radius": 0.1, "segments": 24, "rings": 16, "position": [0, 0.6, 0]}]})"),
                              "Meshes/Can.json");
    ASSERT_TRUE(can->lighter());
    const Mesh& light = *can->lighter();
    ExpectWellFormed(light, "lighter can");
    // The copy must save at least a quarter of the triangles to be worth having.
    EXPECT_LE(light.triangleCount(), can->triangleCount() * 3 / 4);
    // The tolerance is far tighter than the change that fewer sides would bring, so the copy has
    // to keep the full mesh's bounds and not just come near them.
    ExpectNear(light.bounds().center, can->bounds().center, 1e-6f, "centre");
    ExpectNear(light.bounds().extents, can->bounds().extents, 1e-6f, "extents");
    // The band still covers the body all the way round: nothing of the body reaches past the band's
    // flats, as it would if both were cut to fewer sides.
    float bodyReach = 0;
    // Rounding to tenths of a degree makes corners that share an angle, such as those of the top
    // and bottom edge, count as one side.
    std::set<int> bandSides;  // the band's corners, by angle in tenths of a degree
    for (const Vertex& v : light.vertices()) {
        const float r = glm::length(glm::vec2(v.position.x, v.position.z));
        // Sorts vertices by their distance from the axis: the body's corners lie at 0.2 and the
        // band's at 0.203. The ring reaches only 0.16 + 0.02 = 0.18 and the sphere 0.1, so neither
        // is picked up.
        if (r > 0.19f && r < 0.2015f) bodyReach = std::max(bodyReach, r);  // the body's corners
        if (r > 0.2025f && r < 0.2035f)
            bandSides.insert(int(std::lround(glm::degrees(std::atan2(v.position.z, v.position.x)) * 10)));
    }
    // Fewer than three corners would mean the band was not found, and the division by their number
    // below would mean nothing.
    ASSERT_GE(bandSides.size(), 3u);
    // The middle of a flat side is nearer the axis than its corners, by the cosine of half a
    // side's angle. With 28 sides that gives 0.2017, outside the body's 0.2; with 14 it would be
    // 0.1979 and the body would show through.
    const float bandInner = 0.203f * std::cos(glm::pi<float>() / float(bandSides.size()));
    EXPECT_LT(bodyReach, bandInner);

    // Light meshes and shapes without curves get none.
    EXPECT_FALSE(Mesh::FromJson(nlohmann::json::parse(R"({"parts": [{"shape": "box"}]})"), "Box")->lighter());
    // A sphere of 10 segments and 6 rings is curved but already coarse, so no lighter copy is made
    // of it.
    EXPECT_FALSE(Mesh::FromJson(nlohmann::json::parse(R"({"parts": [{"shape": "sphere", "segments": 10,
        "rings": 6}]})"),
                                "Pea")
                     ->lighter());
}

TEST(MeshTest, ResourcesLoadBuiltinAndAuthoredMeshes) {
    auto cube = Resources::Load<Mesh>("Builtin/Cube");
    ASSERT_TRUE(cube);
    // Built-in meshes are shared as well: a second load returns the same object.
    EXPECT_EQ(cube, Resources::Load<Mesh>("Builtin/Cube"));
    ExpectNear(cube->bounds().size(), glm::vec3(1), 1e-6f, "cube");
    auto bottle = Resources::Load<Mesh>("Meshes/Examples/SodaBottle");
    ASSERT_TRUE(bottle);
    EXPECT_NEAR(bottle->bounds().min().y, 0.0f, 1e-5f);  // goods stand on their origin
    // Unknown names give null from both Resources and Mesh::Builtin, unlike malformed mesh data,
    // which throws.
    EXPECT_FALSE(Resources::Load<Mesh>("Meshes/NoSuchMesh"));
    EXPECT_FALSE(Mesh::Builtin("Builtin/Teapot"));
    Resources::UnloadAll();
}

}  // namespace
