// Drawing with the real renderer: pictures compared with committed references, render textures,
// culling layers and the screenshot option.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/render/shaders/Shaders.h"
#include "engine/ui/PngFile.h"

using namespace Engine;
using namespace RenderTesting;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 480, kHeight = 360;

SceneObject& AddRenderer(Scene& s, const std::string& name, std::shared_ptr<Mesh> mesh,
                         std::shared_ptr<Material> mat, glm::vec3 pos, float shadow = 0.0f,
                         SceneObject* parent = nullptr) {
    SceneObject& o = s.CreateObject(name, parent);
    o.transform().SetLocalPosition(pos);
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetMesh(std::move(mesh));
    r.SetSharedMaterial(std::move(mat));
    r.blobShadow = shadow;
    return o;
}

Camera& AddCamera(Scene& s, glm::vec3 pos, glm::vec3 lookAt, Color background) {
    SceneObject& o = s.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalRotation(LookAlong(lookAt - pos));
    auto& cam = o.AddComponent<Camera>();
    cam.fieldOfView = 40;
    cam.backgroundColor = background;
    return cam;
}

void AddLight(Scene& s) {
    SceneObject& o = s.CreateObject("Sun");
    o.transform().SetLocalRotation(LookAlong({0.45f, -0.8f, 0.5f}));
    o.AddComponent<Light>();
}

// Goods built from primitives the way templates compose them.
std::vector<std::shared_ptr<Mesh>> GoodsMeshes() {
    std::vector<std::shared_ptr<Mesh>> goods;
    for (const char* path :
         {"Meshes/Examples/SodaBottle", "Meshes/Examples/HoneyJar", "Meshes/Examples/CerealBox"})
        goods.push_back(Resources::Load<Mesh>(path));
    auto cone = std::make_shared<Mesh>("IceCream");
    cone->Merge(*Mesh::Cone(0.16f, 0.42f, Color::FromBytes(0xE9, 0xB0, 0x6A)),
                glm::rotate(glm::translate(glm::mat4(1), {0, 0.21f, 0}), glm::pi<float>(), {1, 0, 0}));
    cone->Merge(*Mesh::Sphere(0.17f, Color::FromBytes(0xFF, 0x9E, 0xC4)),
                glm::translate(glm::mat4(1), {0, 0.46f, 0}));
    goods.push_back(cone);
    auto donut = std::make_shared<Mesh>("Donut");
    donut->Merge(*Mesh::Torus(0.17f, 0.085f, Color::FromBytes(0xF7, 0x7F, 0xB0)),
                 glm::rotate(glm::translate(glm::mat4(1), {0, 0.22f, 0}), glm::half_pi<float>(), {1, 0, 0}));
    goods.push_back(donut);
    auto candy = std::make_shared<Mesh>("Candy");
    candy->Merge(*Mesh::Capsule(0.13f, 0.56f, Color::FromBytes(0x5C, 0xD6, 0x8C)),
                 glm::translate(glm::mat4(1), {0, 0.28f, 0}));
    goods.push_back(candy);
    return goods;
}

// A shelf with a front row of goods in the normal look and a back row in the dimmed look.
void BuildShelfScene(Scene& s) {
    AddCamera(s, {0, 1.25f, -4.7f}, {0, 0.25f, 0.2f}, Color::FromBytes(0xFC, 0xE3, 0xCF));
    AddLight(s);
    auto wood = std::make_shared<Material>("Wood");
    wood->specular = 0.15f;
    auto wall = std::make_shared<Material>("Wall");
    wall->specular = 0.0f;
    wall->rim = 0.0f;
    AddRenderer(s, "Wall", Mesh::Quad({10, 8}, Color::FromBytes(0xF6, 0xC9, 0xB4)), wall, {0, 0.3f, 1.1f});
    AddRenderer(s, "Shelf", Mesh::RoundedBox({3.9f, 0.3f, 1.5f}, 0.06f, Color::FromBytes(0xE2, 0xB0, 0x7E)),
                wood, {0, -0.15f, 0.25f});
    auto normal = Resources::Load<Material>("Materials/Goods/GoodsMaterial");
    auto dimmed = Resources::Load<Material>("Materials/Goods/GoodsMaterialInactive");
    auto goods = GoodsMeshes();
    for (size_t i = 0; i < goods.size(); ++i) {
        float x = -1.5f + 0.6f * float(i);
        AddRenderer(s, "Back" + std::to_string(i), goods[(i + 2) % goods.size()], dimmed,
                    {x + 0.3f, 0, 0.55f}, 0.45f);
        AddRenderer(s, "Front" + std::to_string(i), goods[i], normal, {x, 0, -0.15f}, 0.55f);
    }
}

std::string ReferencePath(const std::string& name) {
    return std::string(SHELFMATCH_TEST_DATA_DIR) + "/render/" + name + ".png";
}

// Draws one frame, saves it and compares it with the committed reference (SHELFMATCH_UPDATE_REFERENCES=1
// rewrites the reference instead).
void ExpectMatchesReference(Runtime& rt, const std::string& name) {
    const std::string out = OutputDir() + "/" + name + ".png";
    fs::remove(out);
    ScreenCapture::CaptureScreenshot(out);
    rt.Step(1.0f / 60.0f);
    ASSERT_TRUE(fs::exists(out)) << out;
    const std::string ref = ReferencePath(name);
    if (std::getenv("SHELFMATCH_UPDATE_REFERENCES")) {
        fs::create_directories(fs::path(ref).parent_path());
        fs::copy_file(out, ref, fs::copy_options::overwrite_existing);
    }
    auto got = Texture::Load(out);
    auto want = Texture::Load(ref);
    ASSERT_TRUE(got);
    ASSERT_TRUE(want) << "no reference picture " << ref << " (run with SHELFMATCH_UPDATE_REFERENCES=1)";
    PictureDiff d = Compare(*got, *want);
    ASSERT_TRUE(d.sizeMatches) << got->width() << "x" << got->height();
    EXPECT_LT(d.meanAbs, 1.5) << "picture " << out << " differs from " << ref;
    EXPECT_LT(d.changedShare, 0.01) << "picture " << out << " differs from " << ref;
}

struct RenderTest : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    void SetUp() override {
        rt = OpenRuntime(kWidth, kHeight);
        if (!rt) GTEST_SKIP() << "no OpenGL context can be made here";
    }
    void TearDown() override {
        Resources::UnloadAll();
        rt.reset();
    }
    // RGBA of the default framebuffer at a screen point, read right after drawing.
    std::vector<uint8_t> ReadScreen() {
        std::vector<uint8_t> px(size_t(Screen::width()) * Screen::height() * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, Screen::width(), Screen::height(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
};

TEST_F(RenderTest, ShelfOfGoodsWithDimmedBackRowMatchesReference) {
    LoadScene("RenderShelf", BuildShelfScene);
    ExpectMatchesReference(*rt, "shelf");
    const auto& stats = rt->FindSystem<RenderSystem>()->lastFrame();
    EXPECT_EQ(stats.instances, 14);
    EXPECT_EQ(stats.shadows, 12);
}

TEST_F(RenderTest, RenderersSharingMeshAndMaterialAreDrawnInOneCall) {
    LoadScene("RenderBatch", [](Scene& s) {
        AddCamera(s, {0, 0, -12}, {0, 0, 0}, Color::Black());
        auto mesh = Mesh::Builtin("Builtin/Cube");
        auto mat = std::make_shared<Material>("Shared");
        auto other = std::make_shared<Material>("Other");
        for (int i = 0; i < 30; ++i)
            AddRenderer(s, "Cube" + std::to_string(i), mesh, i < 24 ? mat : other,
                        {float(i % 6) - 2.5f, float(i / 6) - 2.0f, 0});
        // Out of view: not drawn at all.
        AddRenderer(s, "Behind", mesh, mat, {0, 0, -20});
    });
    rt->Step(1.0f / 60.0f);
    const auto& stats = rt->FindSystem<RenderSystem>()->lastFrame();
    EXPECT_EQ(stats.instances, 30);
    EXPECT_EQ(stats.drawCalls, 2);
}

TEST_F(RenderTest, SwappingSharedMaterialsChangesEveryRendererUsingThem) {
    LoadScene("RenderShelfSwapped", [](Scene& s) {
        BuildShelfScene(s);
        // Front and back swap looks, as the goods module does when a layer moves forward.
        auto normal = Resources::Load<Material>("Materials/Goods/GoodsMaterial");
        auto dimmed = Resources::Load<Material>("Materials/Goods/GoodsMaterialInactive");
        s.ForEachObject([&](SceneObject& o) {
            auto* r = o.GetComponent<MeshRenderer>();
            if (!r) return;
            if (o.name().rfind("Front", 0) == 0) r->SetSharedMaterial(dimmed);
            if (o.name().rfind("Back", 0) == 0) r->SetSharedMaterial(normal);
        });
        // One material edited in place changes every renderer sharing it.
        normal->color = Color::FromBytes(0xFF, 0xF0, 0xD8);
    });
    ExpectMatchesReference(*rt, "shelf_swapped");
}

// The lit shader is built per combination of what a material needs (texture, light, highlights,
// grading), each on first use; every combination must build and draw. Unlit surfaces show their colour
// as authored: the colour goes to linear light per vertex and back per pixel, so the two conversions
// must undo each other across the range, darks included.
TEST_F(RenderTest, EveryCombinationOfMaterialFeaturesBuildsAndDraws) {
    const std::string texFile = OutputDir() + "/variant_texel.png";
    std::vector<uint8_t> texel;
    for (int i = 0; i < 4; ++i) texel.insert(texel.end(), {0x3C, 0x96, 0xD2, 0xFF});
    ASSERT_TRUE(PngFile::Write(texFile, 2, 2, texel));
    const Color background = Color::FromBytes(0x10, 0x20, 0x30);
    // Six columns, four rows, 1.0 apart, seen straight on by an orthographic camera: 60 px a cell.
    const auto cellCentre = [](int col, int row) {
        return glm::ivec2(kWidth / 2 + (col * 2 - 5) * 30, kHeight / 2 + (row * 2 - 3) * 30);
    };
    const std::vector<Color> shades = {
        Color::FromBytes(0x00, 0x01, 0x02), Color::FromBytes(0x05, 0x0A, 0x10),
        Color::FromBytes(0x20, 0x30, 0x40), Color::FromBytes(0x7F, 0x80, 0x81),
        Color::FromBytes(0xC8, 0xDC, 0xF0), Color::FromBytes(0xFD, 0xFE, 0xFF)};
    LoadScene("RenderVariants", [&](Scene& s) {
        Camera& cam = AddCamera(s, {0, 0, -5}, {0, 0, 0}, background);
        cam.orthographic = true;
        cam.orthographicSize = float(kHeight) / 120.0f;  // 60 px a world unit
        AddLight(s);
        auto tex = Texture::Load(texFile);
        const auto at = [](int col, int row) {
            return glm::vec3((col * 2 - 5) * 0.5f, -(row * 2 - 3) * 0.5f, 0);
        };
        // Rows 0-1: every feature combination (textured x unlit/lit/highlights x graded).
        int k = 0;
        for (bool textured : {false, true})
            for (int light = 0; light < 3; ++light)
                for (bool graded : {false, true}) {
                    auto m = std::make_shared<Material>("Variant" + std::to_string(k));
                    m->shader = light == 0 ? MaterialShader::Unlit : MaterialShader::Lit;
                    if (light < 2) m->specular = m->rim = 0.0f;
                    if (textured) m->mainTexture = tex;
                    if (graded) m->brightness = 0.7f;
                    AddRenderer(s, m->name, Mesh::Quad({0.9f, 0.9f}, Color::FromBytes(0xB4, 0x8C, 0x64)), m,
                                at(k % 6, k / 6));
                    ++k;
                }
        // Row 2: unlit colours from near black to near white; row 3: one unlit textured cell.
        auto unlit = std::make_shared<Material>("Unlit");
        unlit->shader = MaterialShader::Unlit;
        for (size_t i = 0; i < shades.size(); ++i)
            AddRenderer(s, "Shade" + std::to_string(i), Mesh::Quad({0.9f, 0.9f}, shades[i]), unlit,
                        at(int(i), 2));
        auto textured = std::make_shared<Material>("UnlitTextured");
        textured->shader = MaterialShader::Unlit;
        textured->mainTexture = tex;
        AddRenderer(s, "Texel", Mesh::Quad({0.9f, 0.9f}), textured, at(0, 3));
    });
    rt->Step(1.0f / 60.0f);
    const std::vector<uint8_t> px = ReadScreen();
    const auto pixel = [&](glm::ivec2 p) {
        const size_t i = (size_t(kHeight - 1 - p.y) * kWidth + size_t(p.x)) * 4;
        return glm::ivec3(px[i], px[i + 1], px[i + 2]);
    };
    const glm::ivec3 bg(0x10, 0x20, 0x30);
    for (int k = 0; k < 12; ++k) {
        const glm::ivec3 c = pixel(cellCentre(k % 6, k / 6));
        EXPECT_NE(c, bg) << "feature combination " << k << " drew nothing";
    }
    for (size_t i = 0; i < shades.size(); ++i) {
        const Color& want = shades[i];
        const glm::ivec3 got = pixel(cellCentre(int(i), 2));
        const glm::ivec3 w(int(std::lround(want.r * 255)), int(std::lround(want.g * 255)),
                           int(std::lround(want.b * 255)));
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_LE(std::abs(got[ch] - w[ch]), 1)
                << "shade " << i << " channel " << ch << ": " << got[ch] << " for " << w[ch];
    }
    const glm::ivec3 t = pixel(cellCentre(0, 3));
    EXPECT_LE(std::abs(t.x - 0x3C) + std::abs(t.y - 0x96) + std::abs(t.z - 0xD2), 2)
        << t.x << " " << t.y << " " << t.z;
}

TEST_F(RenderTest, SparkleBurstMatchesReference) {
    LoadScene("RenderSparkles", [](Scene& s) {
        AddCamera(s, {0, 0.6f, -2.2f}, {0, 0.35f, 0}, Color::FromBytes(0x6C, 0x4F, 0xA8)).clearFlags =
            CameraClearFlags::Skybox;
        AddLight(s);
        auto normal = Resources::Load<Material>("Materials/Goods/GoodsMaterial");
        AddRenderer(s, "Jar", Resources::Load<Mesh>("Meshes/Examples/HoneyJar"), normal, {0, 0, 0.3f});
        SceneObject& fx = s.CreateObject("Sparkles");
        fx.SetActive(false);  // configured before it plays
        fx.transform().SetLocalPosition({0, 0.45f, -0.1f});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        fx.SetActive(true);
        ps.burstCount = 40;
        ps.maxParticles = 40;
        ps.startLifetime = {1.0f, 1.4f};
        ps.SetRandomSeed(1234);
        ps.Play();
        ps.Simulate(0.25f);
    });
    ExpectMatchesReference(*rt, "sparkles");
    EXPECT_EQ(rt->FindSystem<RenderSystem>()->lastFrame().particles, 40);
}

TEST_F(RenderTest, SharedMeshesDrawAgainInALaterContext) {
    // Built-in meshes outlive runtimes; their GL names from a closed context must not be reused.
    auto scene = [](Scene& s) {
        AddCamera(s, {0, 0, -3}, {0, 0, 0}, Color::Black());
        auto mat = std::make_shared<Material>("Red");
        mat->shader = MaterialShader::Unlit;
        mat->color = Color::FromBytes(255, 0, 0);
        AddRenderer(s, "Cube", Mesh::Builtin("Builtin/Cube"), mat, {0, 0, 0});
    };
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            rt.reset();
            rt = OpenRuntime(kWidth, kHeight);
            ASSERT_TRUE(rt);
        }
        LoadScene("RenderCube" + std::to_string(run), scene);
        const std::string out = OutputDir() + "/cube" + std::to_string(run) + ".png";
        ScreenCapture::CaptureScreenshot(out);
        rt->Step(1.0f / 60.0f);
        auto shot = Texture::Load(out);
        ASSERT_TRUE(shot);
        const uint8_t* centre = &shot->pixels()[(size_t(kHeight / 2) * kWidth + kWidth / 2) * 4];
        EXPECT_EQ(centre[0], 255) << "run " << run;
        EXPECT_EQ(centre[1], 0) << "run " << run;
    }
}

TEST_F(RenderTest, CamerasDrawInDepthOrderOverEachOtherWithTheirOwnLayers) {
    LoadScene("RenderStack", [](Scene& s) {
        auto flat = [](uint8_t r, uint8_t g, uint8_t b) {
            auto m = std::make_shared<Material>("Flat");
            m->shader = MaterialShader::Unlit;
            m->color = Color::FromBytes(r, g, b);
            return m;
        };
        // Listed first but drawn last: the overlay keeps the colour below and clears only depth.
        Camera& overlay = AddCamera(s, {0, 0, -5}, {0, 0, 0}, Color::Black());
        overlay.depth = 1;
        overlay.clearFlags = CameraClearFlags::Depth;
        overlay.cullingMask = 1u << 1;
        Camera& base = AddCamera(s, {0, 0, -5}, {0, 0, 0}, Color::FromBytes(0, 0, 255));
        base.cullingMask = 1u << 0;
        // The wall is nearer than the box, so without the overlay's depth clear the box would be hidden.
        AddRenderer(s, "Wall", Mesh::Quad({2, 8}), flat(255, 0, 0), {-0.5f, 0, -1}).SetLayer(0);
        AddRenderer(s, "Box", Mesh::Box(glm::vec3(1.0f)), flat(0, 255, 0), {0, 0, 1}).SetLayer(1);
        AddRenderer(s, "Hidden", Mesh::Box(glm::vec3(1.0f)), flat(255, 255, 255), {2, 0, 0}).SetLayer(2);
    });
    const std::string out = OutputDir() + "/stack.png";
    ScreenCapture::CaptureScreenshot(out);
    rt->Step(1.0f / 60.0f);
    auto shot = Texture::Load(out);
    ASSERT_TRUE(shot);
    auto rgb = [&](float fx) {
        const uint8_t* p = &shot->pixels()[(size_t(kHeight / 2) * kWidth + size_t(fx * kWidth)) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(0.15f), (std::vector<int>{255, 0, 0}));  // base camera's wall
    EXPECT_EQ(rgb(0.5f), (std::vector<int>{0, 255, 0}));   // overlay's box over the wall
    EXPECT_EQ(rgb(0.85f), (std::vector<int>{0, 0, 255}));  // layer 2: nobody draws it
}

TEST_F(RenderTest, CameraDrawsIntoRenderTextureAndLeavesScreenToOthers) {
    RenderTexture target(96, 64);
    LoadScene("RenderToTexture", [&](Scene& s) {
        // Screen camera sees only layer 0; the good sits on layer 5, which only the texture camera sees.
        Camera& screen = AddCamera(s, {0, 0.3f, -2}, {0, 0.3f, 0}, Color::FromBytes(0x20, 0x40, 0x80));
        screen.cullingMask = 1u << 0;
        Camera& rtCam = AddCamera(s, {0, 0.3f, -2}, {0, 0.3f, 0}, Color::Clear());
        rtCam.targetTexture = &target;
        rtCam.cullingMask = 1u << 5;
        rtCam.depth = -1;
        AddLight(s);
        auto mat = std::make_shared<Material>("Red");
        mat->shader = MaterialShader::Unlit;
        AddRenderer(s, "Good", Mesh::Box(glm::vec3(0.8f), Color::FromBytes(255, 0, 0)), mat, {0, 0.3f, 0})
            .SetLayer(5);
    });
    rt->Step(1.0f / 60.0f);
    ASSERT_TRUE(target.isCreated());
    EXPECT_GT(target.GLHandle(), 0u);

    auto read = [](RenderTexture& t) {
        std::vector<uint8_t> px(size_t(t.width()) * t.height() * 4);
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.GLHandle(), 0);
        glReadPixels(0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glDeleteFramebuffers(1, &fbo);
        return px;
    };
    // The texture holds the red box on a clear background.
    std::vector<uint8_t> px = read(target);
    auto at = [&](int x, int y) { return &px[(size_t(y) * 96 + x) * 4]; };
    EXPECT_EQ(at(48, 32)[0], 255);
    EXPECT_EQ(at(48, 32)[3], 255);
    EXPECT_EQ(at(2, 2)[3], 0);

    // A texture nobody has drawn into yet shows nothing rather than stale memory.
    RenderTexture fresh(32, 32);
    for (uint8_t v : read(fresh)) ASSERT_EQ(v, 0);
}

TEST_F(RenderTest, ScreenshotOptionSavesTheRequestedFrameAndQuits) {
    const std::string out = OutputDir() + "/option.png";
    fs::remove(out);
    Application::SetSetting("screenshot", out);
    Application::SetSetting("frames", "3");
    rt.reset();  // the capture system reads the settings when the runtime starts
    rt = OpenRuntime(kWidth, kHeight);
    Application::SetSetting("screenshot", "");
    Application::SetSetting("frames", "");
    ASSERT_TRUE(rt);
    LoadScene("RenderShot", BuildShelfScene);
    EXPECT_EQ(rt->Run(3, 1.0f / 60.0f), 0);
    ASSERT_TRUE(fs::exists(out));
    auto shot = Texture::Load(out);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), kWidth);
    EXPECT_EQ(shot->height(), kHeight);
}

// A run that quits before frame N (the bot's last level, a closed window) still saves its last frame.
struct QuitOnSecondFrame : Component {
    int frames = 0;
    void Update() override {
        if (++frames == 2) Application::Quit(0);
    }
};

TEST_F(RenderTest, ScreenshotOptionSavesTheLastFrameOfARunThatQuitsEarly) {
    const std::string out = OutputDir() + "/early.png";
    fs::remove(out);
    Application::SetSetting("screenshot", out);
    Application::SetSetting("frames", "100");
    rt.reset();
    rt = OpenRuntime(kWidth, kHeight);
    Application::SetSetting("screenshot", "");
    Application::SetSetting("frames", "");
    ASSERT_TRUE(rt);
    LoadScene("RenderEarly", [](Scene& scene) {
        BuildShelfScene(scene);
        scene.CreateObject("Quitter").AddComponent<QuitOnSecondFrame>();
    });
    EXPECT_EQ(rt->Run(100, 1.0f / 60.0f), 0);
    EXPECT_EQ(rt->frames(), 2);
    EXPECT_TRUE(fs::exists(out));
}

}  // namespace

// The web build compiles the same shader files for WebGL 2: every one must carry the desktop #version
// line that ShaderProgram swaps for the GLES header, and nothing else of the text may change.
TEST(ShaderSources, VersionLineIsSwappedForGlesAndTheBodyKept) {
    for (const char* src : {Shaders::Lit_vert, Shaders::Lit_frag, Shaders::BlobShadow_vert,
                            Shaders::BlobShadow_frag, Shaders::Particle_vert, Shaders::Particle_frag,
                            Shaders::Sky_vert, Shaders::Sky_frag, Shaders::Ui_vert, Shaders::Ui_frag}) {
        const std::string text(src);
        ASSERT_TRUE(text.starts_with("#version 330 core\n")) << text.substr(0, 40);
        const std::string body = text.substr(text.find('\n') + 1);
        EXPECT_EQ(ShaderProgram::ForTarget(text, false), text);
        EXPECT_EQ(ShaderProgram::ForTarget(text, true),
                  "#version 300 es\nprecision highp float;\nprecision highp int;\n" + body);
    }
    EXPECT_EQ(ShaderProgram::ForTarget("void main() {}\n", true).rfind("#version 300 es\n", 0), 0u);
}

// Files are decoded on first use, uploaded with mip levels made on the CPU (each the rounded mean of the
// 2x2 block above it), and their CPU copy is dropped once on the GPU and read again when asked for.
TEST(TextureFiles, DecodeOnFirstUseDropTheCopyOnceUploadedAndReadItAgain) {
    const std::string file = OutputDir() + "/deferred.png";
    const std::vector<uint8_t> px = {10, 20, 30, 255, 11, 21, 31, 255, 200, 0,   0,   0,   100, 0, 0, 0,
                                     0,  0,  0,  255, 4,  4,  4,  255, 255, 255, 255, 255, 0,   0, 0, 1};
    ASSERT_TRUE(PngFile::Write(file, 4, 2, px));
    auto tex = Texture::LoadDeferred(file);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_FALSE(tex->hasCpuPixels());
    EXPECT_EQ(tex->pixels(), px);

    auto rt = OpenRuntime(32, 32);
    if (!rt) GTEST_SKIP() << "no GL context";
    glBindTexture(GL_TEXTURE_2D, tex->GLHandle());
    EXPECT_FALSE(tex->hasCpuPixels());
    std::vector<uint8_t> level1(2 * 1 * 4), level2(4);
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, level1.data());
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, level2.data());
    EXPECT_EQ(level1, (std::vector<uint8_t>{6, 11, 16, 255, 139, 64, 64, 64}));
    EXPECT_EQ(level2, (std::vector<uint8_t>{73, 38, 40, 160}));
    EXPECT_EQ(tex->pixels(), px);  // read from the file again

    // A file whose header reads but whose data is damaged draws transparent instead of failing the frame.
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.resize(40);
    bytes += std::string(64, '\x7f');
    const std::string damaged = OutputDir() + "/damaged.png";
    std::ofstream(damaged, std::ios::binary) << bytes;
    auto broken = Texture::LoadDeferred(damaged);
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->GLHandle(), 0u);
    EXPECT_EQ(broken->pixels(), std::vector<uint8_t>(4 * 2 * 4, 0));
}

// A texture only ever drawn at half its size or less goes up without its finest level (which such draws
// never sample); drawn larger later, it goes up again whole. Until a scale is noted, every level goes up.
TEST(TextureFiles, LevelsFinerThanEverDrawnStayOffTheGpuUntilADrawNeedsThem) {
    const std::string file = OutputDir() + "/scaled.png";
    const std::vector<uint8_t> px = {10, 20, 30, 255, 11, 21, 31, 255, 200, 0,   0,   0,   100, 0, 0, 0,
                                     0,  0,  0,  255, 4,  4,  4,  255, 255, 255, 255, 255, 0,   0, 0, 1};
    ASSERT_TRUE(PngFile::Write(file, 4, 2, px));
    auto rt = OpenRuntime(32, 32);
    if (!rt) GTEST_SKIP() << "no GL context";
    auto level0 = [](Texture& t) {
        glBindTexture(GL_TEXTURE_2D, t.GLHandle());
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<uint8_t> texels(size_t(w) * size_t(h) * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return std::make_pair(glm::ivec2(w, h), texels);
    };
    auto tex = Texture::LoadDeferred(file);
    EXPECT_EQ(level0(*tex).first, glm::ivec2(4, 2));  // no scale noted: whole

    auto small = Texture::LoadDeferred(file);
    small->NoteDrawScale(0.3f);
    auto [size, texels] = level0(*small);
    EXPECT_EQ(size, glm::ivec2(2, 1));
    EXPECT_EQ(texels, (std::vector<uint8_t>{6, 11, 16, 255, 139, 64, 64, 64}));  // the old level 1
    small->NoteDrawScale(0.4f);
    EXPECT_FALSE(small->NeedsUpload());
    small->NoteDrawScale(0.8f);
    EXPECT_TRUE(small->NeedsUpload());
    EXPECT_EQ(level0(*small), std::make_pair(glm::ivec2(4, 2), px));
}

// A screen's textures decode on worker threads and upload on the GL thread: every one ends on the GPU
// with the same mip levels as a lone upload, and a damaged file among them still draws transparent.
TEST(TextureFiles, UploadingAScreensTexturesTogetherGivesWhatOneAtATimeGives) {
    const std::vector<uint8_t> px = {10, 20, 30, 255, 11, 21, 31, 255, 200, 0,   0,   0,   100, 0, 0, 0,
                                     0,  0,  0,  255, 4,  4,  4,  255, 255, 255, 255, 255, 0,   0, 0, 1};
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 6; ++i) {
        const std::string file = OutputDir() + "/batch" + std::to_string(i) + ".png";
        ASSERT_TRUE(PngFile::Write(file, 4, 2, px));
        textures.push_back(Texture::LoadDeferred(file));
    }
    const std::string damaged = OutputDir() + "/batch-damaged.png";
    {
        std::ifstream in(OutputDir() + "/batch0.png", std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        bytes.resize(40);
        std::ofstream(damaged, std::ios::binary) << bytes << std::string(64, '\x7f');
    }
    textures.insert(textures.begin() + 3, Texture::LoadDeferred(damaged));
    textures.push_back(std::make_shared<Texture>(4, 2, px, "in memory"));
    std::vector<Texture*> list;
    for (auto& t : textures) list.push_back(t.get());

    auto rt = OpenRuntime(32, 32);
    if (!rt) GTEST_SKIP() << "no GL context";
    Texture::UploadAll(list);
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i]->name());
        EXPECT_FALSE(list[i]->NeedsUpload());
        glBindTexture(GL_TEXTURE_2D, list[i]->GLHandle());
        std::vector<uint8_t> level1(2 * 1 * 4);
        glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, level1.data());
        const std::vector<uint8_t> want =
            i == 3 ? std::vector<uint8_t>(8, 0) : std::vector<uint8_t>{6, 11, 16, 255, 139, 64, 64, 64};
        EXPECT_EQ(level1, want);
    }
    EXPECT_EQ(list[3]->pixels(), std::vector<uint8_t>(4 * 2 * 4, 0));
}
