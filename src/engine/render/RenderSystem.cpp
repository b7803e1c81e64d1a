/*
 * Draws the scene once per camera with OpenGL. Collect walks the scene once a frame for cameras,
 * renderers, particle systems and the first light, and computes world matrices and boxes that all
 * cameras share. DrawCamera then culls and sorts the renderers, uploads one instance buffer, and
 * draws opaque surfaces, blob shadows, blended surfaces and particles in that order. The passes
 * share the Impl's lists and the current GL state, so each relies on what the one before it left.
 * GL objects are created on the first Render, and a failure there stops drawing for good.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/EngineLog.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameProbe.h"
#include "engine/render/GLContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/render/shaders/Shaders.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {
constexpr float kAnyScale = std::numeric_limits<float>::infinity();

// Uploaded byte for byte, so the order and sizes of the fields must match the offsets in
// BindInstanceAttributes. `extra` directly follows the matrix because the two are bound as five
// consecutive vec4 attributes. Blob shadows put their strength in extra.x; ordinary items leave it
// zero. One entry takes 64 + 16 + 36 = 116 bytes.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 extra;
    glm::vec3 normal[3];  // columns of the normal matrix
};
// Also uploaded as raw bytes: 16 + 16 + 8 = 40 per particle. `spin` holds the cosine and sine of
// the sprite's angle, worked out once here on the CPU.
struct ParticleInstance {
    glm::vec4 posSize;
    glm::vec4 color;
    glm::vec2 spin;
};

// One visible renderer for the current camera. The pointers are borrowed and the list is rebuilt
// for each camera. `mesh` may be the lighter copy rather than the renderer's own mesh, and
// `matrix` indexes both `worlds` and `worldBounds`.
struct DrawItem {
    Material* material;
    Mesh* mesh;
    const MeshRenderer* renderer;
    uint32_t matrix;  // index into the frame's matrices
    float depth;      // view depth, for blended surfaces
    bool transparent;
};

// Approximates display colour to linear light with a power of 2.2, so 0.5 becomes about 0.22.
// Negative channels are cut to zero first, because pow of a negative base is undefined. Alpha is
// not converted; callers pass it on as it is.
glm::vec3 Linear(const Color& c) {
    return glm::pow(glm::max(glm::vec3(c.r, c.g, c.b), glm::vec3(0.0f)), glm::vec3(2.2f));
}

// The six clip planes in world space, taken from the rows of the view-projection matrix. A point
// is inside when -w <= x, y, z <= w in clip space, and each half of that test is the fourth row
// plus or minus another. glm indexes columns first, hence the swapped-looking subscripts. The
// planes are not normalised, which is fine because Visible only looks at a sign.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& vp) {
        glm::vec4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
        glm::vec4 r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
        glm::vec4 r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
        glm::vec4 r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    bool Visible(const Bounds& b) const {
        for (const auto& p : planes) {
            glm::vec3 n(p);
            // The reach of the box along the plane's normal. With the plane x + 2 >= 0 and a half
            // size of 1, a centre at x = -3 gives -3 + 2 + 1 = 0 and is kept, while -3.5 gives
            // -0.5 and is culled. A box near a corner of the frustum may pass without being
            // visible, which only costs a draw.
            float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + r < 0) return false;
        }
        return true;
    }
};

// What one camera sees from where: its matrices, its frustum and its layers.
struct CameraView {
    // Must stay declared before `frustum`: members are initialised in declaration order, and the
    // frustum is built from this matrix.
    glm::mat4 viewProj;
    glm::vec3 position, forward, right, up;
    Frustum frustum;
    unsigned cullingMask;
    float pixelsPerUnit;  // on the target, at unit depth (perspective) or anywhere (orthographic)
    bool perspective;
    CameraView(const Camera& cam, int targetHeight)
        : viewProj(cam.ProjectionMatrix() * cam.ViewMatrix()),
          frustum(viewProj),
          cullingMask(cam.cullingMask) {
        // The inverse view matrix places the camera in the world, so its columns are the camera's
        // axes and position. Forward is the positive z column, as the world is left-handed.
        const glm::mat4 world = glm::inverse(cam.ViewMatrix());
        position = glm::vec3(world[3]);
        forward = glm::normalize(glm::vec3(world[2]));
        right = glm::normalize(glm::vec3(world[0]));
        up = glm::normalize(glm::vec3(world[1]));
        const glm::mat4 proj = cam.ProjectionMatrix();
        // Clip space spans 2 units over the target's height, hence the half. A 60 degree vertical
        // field of view has a scale of about 1.73, which at 1080 pixels gives about 935 pixels per
        // unit at depth 1.
        pixelsPerUnit = std::abs(proj[1][1]) * 0.5f * float(targetHeight);
        // A perspective projection has 0 in this corner and an orthographic one has 1.
        perspective = proj[3][3] == 0.0f;
    }
    // The culling mask's test, the one place it is written.
    bool Sees(const SceneObject& o) const { return cullingMask & (1u << (unsigned(o.layer()) & 31u)); }
    // About how many pixels across a world box shows (its bounding sphere's diameter).
    float PixelsAcross(const Bounds& b, float depth) const {
        const float across = 2.0f * glm::length(b.extents) * pixelsPerUnit;
        if (!perspective) return across;
        // With 935 pixels per unit, a box whose half diagonal is 0.5 covers about 47 pixels at
        // depth 20. A centre at or behind the camera counts as huge, which keeps the full mesh and
        // avoids a division by zero.
        return depth > 1e-3f ? across / depth : 1e9f;
    }
};

// A mesh with a lighter copy draws it below this size on screen: at 64 pixels across, the full and
// the lighter copy of a good differ by about a pixel along curved edges.
constexpr float kLighterBelowPixels = 64.0f;

// The lit program's variants: each leaves out the per-pixel work its materials do not need.
enum LitFeature : unsigned { kTextured = 1, kLit = 2, kHighlights = 4, kGraded = 8, kLitVariants = 16 };

// Picks the variant from the values that differ from neutral. A textured Lit material with some
// specular and no grading gives 1 + 2 + 4 = 7. Highlights are considered only for Lit materials,
// so an unlit material's specular and rim change nothing here.
unsigned LitVariant(const Material& m) {
    unsigned v = 0;
    if (m.mainTexture) v |= kTextured;
    if (m.shader == MaterialShader::Lit) {
        v |= kLit;
        if (m.specular != 0.0f || m.rim != 0.0f) v |= kHighlights;
    }
    if (m.brightness != 1.0f || m.saturation != 1.0f || m.haze.a != 0.0f) v |= kGraded;
    return v;
}

// The frame's light, shared by every lit variant.
struct FrameLight {
    glm::vec3 lightDir, lightColor, sky, ground;
};

}  // namespace

// Everything the renderer keeps between frames, along with the lists for the frame and camera
// being drawn. The raw pointers in the lists refer to objects owned by the scene and are valid
// only while it is being rendered.
struct RenderSystem::Impl {
    bool ready = false;
    bool failed = false;
    ShaderProgram shadow, particle, sky;
    struct LitProgram {
        ShaderProgram program;
        int viewProj, tint, texture, cameraPos, lightDir, lightColor, sky, ground, specular, shininess, rim,
            brightness, saturation, haze;
        unsigned frame = 0;  // the last frame (and camera) whose uniforms it holds
    };
    LitProgram lit[kLitVariants];
    unsigned litFrame = 0;      // counts cameras drawn, so a variant sets its frame uniforms once each
    // ~0u matches no variant, so setting it forces the next UseLit to bind its program. That is
    // needed whenever another program has been used in between.
    unsigned litCurrent = ~0u;  // the variant in use
    const CameraView* litView = nullptr;
    FrameLight litLight{};
    int shadowViewProj = -1, shadowColor = -1;
    int particleViewProj = -1, particleRight = -1, particleUp = -1, particleTexture = -1,
        particleAdditive = -1;
    int skyTop = -1, skyBottom = -1;

    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;  // bytes
    GLuint particleVao = 0, particleQuadVbo = 0, particleVbo = 0;
    size_t particleCapacity = 0;
    // Has no attributes; the core profile still requires a vertex array to be bound for the sky's
    // draw call.
    GLuint emptyVao = 0;
    std::unique_ptr<Mesh> shadowDisc;
    std::unique_ptr<Texture> softSprite;
    std::unique_ptr<Texture> white;

    // Frame lists, kept across frames so steady frames reuse their storage.
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<ParticleSystem*> visibleSystems;  // this camera's
    Light* light = nullptr;
    std::vector<glm::mat4> worlds;
    std::vector<Bounds> worldBounds;
    std::vector<DrawItem> items;
    std::vector<InstanceData> instances;
    std::vector<ParticleInstance> particles;
    // The shadows follow the items in `instances`, so an item's index is also its instance's
    // index.
    size_t shadowFirst = 0, shadowCount = 0;  // this camera's blob shadows in `instances`

    void Init();
    void Collect(Scene& scene);
    void CollectObject(SceneObject& o);
    // One camera's picture, step by step.
    void DrawCamera(Camera& cam, Stats& stats);
    bool BeginTarget(Camera& cam, Stats& stats);  // binds and clears; false when there is nothing to draw
    void CollectVisible(const CameraView& view);
    void SortVisible();
    size_t PrepareInstances();  // uploads the frame's instances; returns where the transparent ones start
    void DrawOpaque(const CameraView& view, size_t opaqueEnd, Stats& stats);
    void DrawShadows(const CameraView& view, Stats& stats);
    void DrawTransparent(size_t opaqueEnd, Stats& stats);
    void DrawParticles(const CameraView& view, Stats& stats);
    void DrawItems(size_t begin, size_t end, Stats& stats);
    void DumpFrame(const CameraView& view, size_t opaqueEnd) const;
    Scene* scene = nullptr;  // being drawn
    void UploadInstances();
    void BindInstanceAttributes(size_t firstInstance);
    void SetMaterial(const Material& m);
    LitProgram& UseLit(unsigned variant);
    void Sky(const Camera& cam);
};

void RenderSystem::Impl::Init() {
    // No camera is being drawn yet, so litView is null and UseLit leaves the frame uniforms alone.
    UseLit(kLit | kHighlights);  // the common one, built up front so a faulty shader stops the renderer here
    shadow.Build("BlobShadow", Shaders::BlobShadow_vert, Shaders::BlobShadow_frag);
    particle.Build("Particle", Shaders::Particle_vert, Shaders::Particle_frag);
    sky.Build("Sky", Shaders::Sky_vert, Shaders::Sky_frag);
    shadowViewProj = shadow.Uniform("uViewProj");
    shadowColor = shadow.Uniform("uShadowColor");
    particleViewProj = particle.Uniform("uViewProj");
    particleRight = particle.Uniform("uRight");
    particleUp = particle.Uniform("uUp");
    particleTexture = particle.Uniform("uTexture");
    particleAdditive = particle.Uniform("uAdditive");
    skyTop = sky.Uniform("uTop");
    skyBottom = sky.Uniform("uBottom");

    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &emptyVao);

    // Particles: a unit quad of corners plus per-particle position/size and colour.
    glGenVertexArrays(1, &particleVao);
    // The vertex array remembers attribute 0 and the quad's buffer. Attributes 1 to 3 are set in
    // DrawParticles, since their offsets change with each system.
    glBindVertexArray(particleVao);
    glGenBuffers(1, &particleQuadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuadVbo);
    const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(0);

    // One unit wide, so an instance matrix can scale it directly to the size of a footprint.
    shadowDisc = Mesh::Plane(glm::vec2(1.0f));

    // Soft round sprite with a brighter core, made here so no asset is needed.
    const int n = 64;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres mapped to -1..1, so the sprite is symmetric about its middle.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float soft = std::max(0.0f, 1.0f - d);
            // A wide falloff plus a narrow bright core. At d = 0.5 this gives 0.2125 + 0.0067, an
            // alpha byte of 56; near the centre the sum passes 1 and is capped, and outside the
            // unit circle it rounds to 0.
            float a = std::min(1.0f, soft * soft * 0.85f + std::exp(-d * d * 18.0f) * 0.6f);
            uint8_t* p = &px[(size_t(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(a * 255));
        }
    softSprite = std::make_unique<Texture>(n, n, std::move(px), "SoftParticle");
    white = std::make_unique<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "White");

    cameras.reserve(8);
    renderers.reserve(1024);
    particleSystems.reserve(64);
    visibleSystems.reserve(64);
    worlds.reserve(1024);
    worldBounds.reserve(1024);
    items.reserve(1024);
    instances.reserve(2048);
    particles.reserve(2048);
    // Set last, so an exception earlier in Init leaves the renderer not ready.
    ready = true;
}

void RenderSystem::Impl::CollectObject(SceneObject& o) {
    // Returning here also skips the children, so an inactive object hides its whole subtree.
    if (o.isDestroyed() || !o.activeSelf()) return;
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        Component* comp = c.get();
        // Dereferencing gives the dynamic type, and the comparison is exact: a class derived from
        // one of these would not be collected. In exchange the static_casts below need no further
        // check.
        const std::type_info& t = typeid(*comp);
        if (t == typeid(MeshRenderer))
            renderers.push_back(static_cast<MeshRenderer*>(comp));
        else if (t == typeid(Camera))
            cameras.push_back(static_cast<Camera*>(comp));
        else if (t == typeid(ParticleSystem))
            particleSystems.push_back(static_cast<ParticleSystem*>(comp));
        else if (t == typeid(Light) && !light)
            light = static_cast<Light*>(comp);
    }
    for (const auto& child : o.children()) CollectObject(*child);
}

void RenderSystem::Impl::Collect(Scene& scene) {
    cameras.clear();
    renderers.clear();
    particleSystems.clear();
    light = nullptr;
    for (const auto& root : scene.roots()) CollectObject(*root);
    // Lower depth first; equal depths keep scene order (insertion sort: stable, few cameras, no buffer).
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
    worlds.clear();
    worldBounds.clear();
    // One entry per renderer, even without a mesh, so index k means the same renderer in all three
    // lists. CollectVisible skips the empty boxes by testing the mesh.
    for (MeshRenderer* r : renderers) {
        worlds.push_back(r->transform().WorldMatrix());
        worldBounds.push_back(r->mesh() ? r->mesh()->bounds().Transformed(worlds.back()) : Bounds{});
    }
}

void RenderSystem::Impl::UploadInstances() {
    size_t bytes = instances.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (bytes > instanceCapacity) {
        // Grows at least twofold, so a slowly growing scene seldom reallocates: with room for 100
        // KB, a need of 110 KB makes it 200 KB.
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
}

// Points the bound vertex array at the instances from `first` on, so the mesh's vertex array must
// be bound before this call. Shifting the offset stands in for a base instance argument, which
// core OpenGL has only from 4.2. For first = 3 the attributes start at byte 348.
void RenderSystem::Impl::BindInstanceAttributes(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizei stride = sizeof(InstanceData);
    const size_t base = first * sizeof(InstanceData);
    // A matrix attribute takes one slot per column, so slots 4 to 7 hold the model matrix and slot
    // 8 holds `extra`. A divisor of 1 advances them once per instance instead of once per vertex.
    for (int k = 0; k < 5; ++k) {
        glEnableVertexAttribArray(GLuint(4 + k));
        glVertexAttribPointer(GLuint(4 + k), 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + sizeof(glm::vec4) * k));
        glVertexAttribDivisor(GLuint(4 + k), 1);
    }
    for (int k = 0; k < 3; ++k) {
        glEnableVertexAttribArray(GLuint(9 + k));
        glVertexAttribPointer(GLuint(9 + k), 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + offsetof(InstanceData, normal) + sizeof(glm::vec3) * k));
        glVertexAttribDivisor(GLuint(9 + k), 1);
    }
}

// Makes the variant current, building it on first use, with this camera's frame uniforms set.
RenderSystem::Impl::LitProgram& RenderSystem::Impl::UseLit(unsigned variant) {
    LitProgram& p = lit[variant];
    if (!p.program.IsLive()) {
        // Only the variants a scene's materials ask for are built (each costs the driver a compile).
        static constexpr const char* kDefines[] = {"#define TEXTURED\n", "#define LIT\n",
                                                   "#define HIGHLIGHTS\n", "#define GRADED\n"};
        // GLSL wants #version before everything else, so the defines go between this line and the
        // body. The order of kDefines must follow the bits of LitFeature: variant 7 gets TEXTURED,
        // LIT and HIGHLIGHTS.
        std::string defines = "#version 330 core\n";
        for (unsigned k = 0; k < 4; ++k)
            if (variant & (1u << k)) defines += kDefines[k];
        const auto withDefines = [&defines](std::string_view body) {
            // When there is no newline, find returns npos and adding 1 wraps to 0, so nothing is
            // removed.
            body.remove_prefix(std::min(body.size(), body.find('\n') + 1));  // its own #version line
            return defines + std::string(body);
        };
        try {
            p.program.Build("Lit", withDefines(Shaders::Lit_vert).c_str(),
                            withDefines(Shaders::Lit_frag).c_str());
        } catch (const std::exception& e) {
            // A variant first asked for now would not build: stop drawing, as when the first one fails.
            failed = true;
            EngineLog::Write(LogLevel::Error, std::string("renderer: stopped: ") + e.what());
            // During Init, Render catches this. From a draw it leaves Render, and later calls
            // return at once because `failed` is set.
            throw;
        }
        const ShaderProgram& g = p.program;
        p.viewProj = g.Uniform("uViewProj");
        p.tint = g.Uniform("uTint");
        p.texture = g.Uniform("uTexture");
        p.cameraPos = g.Uniform("uCameraPos");
        p.lightDir = g.Uniform("uLightDir");
        p.lightColor = g.Uniform("uLightColor");
        p.sky = g.Uniform("uSky");
        p.ground = g.Uniform("uGround");
        p.specular = g.Uniform("uSpecular");
        p.shininess = g.Uniform("uShininess");
        p.rim = g.Uniform("uRim");
        p.brightness = g.Uniform("uBrightness");
        p.saturation = g.Uniform("uSaturation");
        p.haze = g.Uniform("uHaze");
        // A new program holds no uniforms yet. Cameras count from 1, so 0 makes the block below
        // fill them in.
        p.frame = 0;
    }
    if (litCurrent != variant) {
        p.program.Use();
        litCurrent = variant;
    }
    // Uniform values stay with their program, so each variant needs the camera and light only once
    // per camera, however often materials switch between variants.
    if (p.frame != litFrame && litView) {
        p.frame = litFrame;
        const CameraView& view = *litView;
        const FrameLight& L = litLight;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
        glUniform3f(p.cameraPos, view.position.x, view.position.y, view.position.z);
        glUniform3f(p.lightDir, L.lightDir.x, L.lightDir.y, L.lightDir.z);
        glUniform3f(p.lightColor, L.lightColor.x, L.lightColor.y, L.lightColor.z);
        glUniform3f(p.sky, L.sky.x, L.sky.y, L.sky.z);
        glUniform3f(p.ground, L.ground.x, L.ground.y, L.ground.z);
        glUniform1i(p.texture, 0);
    }
    return p;
}

void RenderSystem::Impl::SetMaterial(const Material& m) {
    // Must come first, because glUniform calls act on the program in use. OpenGL ignores location
    // -1, the one it reports for a uniform a variant does not contain, so every value can be sent
    // without checking the variant.
    const LitProgram& p = UseLit(LitVariant(m));
    const glm::vec3 tint = Linear(m.color), haze = Linear(m.haze);
    glUniform4f(p.tint, tint.r, tint.g, tint.b, m.color.a);
    glUniform1f(p.specular, m.specular);
    // Kept at 1 or more, so the exponent cannot drop to zero or below.
    glUniform1f(p.shininess, std::max(1.0f, m.shininess));
    glUniform1f(p.rim, m.rim);
    glUniform1f(p.brightness, m.brightness);
    glUniform1f(p.saturation, m.saturation);
    glUniform4f(p.haze, haze.r, haze.g, haze.b, m.haze.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.mainTexture ? m.mainTexture->GLHandle() : white->GLHandle());
}

// Paints a gradient derived from the background colour: a channel of 0.5 becomes 0.6 at the top
// and 0.43 at the bottom. Depth is neither tested nor written, so everything drawn later lands in
// front. The three vertices carry no attributes, so the shader has to place them itself.
void RenderSystem::Impl::Sky(const Camera& cam) {
    const Color& c = cam.backgroundColor;
    glm::vec3 base(c.r, c.g, c.b);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    sky.Use();
    glm::vec3 top = glm::min(base * 1.12f + 0.04f, glm::vec3(1.0f)), bottom = base * 0.86f;
    glUniform3f(skyTop, top.x, top.y, top.z);
    glUniform3f(skyBottom, bottom.x, bottom.y, bottom.z);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Shadows come after the opaque surfaces so they can darken them, and before the blended ones. The
// instances must be prepared after sorting, since the draws address them by sorted index.
void RenderSystem::Impl::DrawCamera(Camera& cam, Stats& stats) {
    if (!BeginTarget(cam, stats)) return;
    const CameraView view(cam, cam.targetTexture ? cam.targetTexture->height() : Screen::height());
    CollectVisible(view);
    SortVisible();
    const size_t opaqueEnd = PrepareInstances();
    if (!cam.targetTexture && FrameProbe::WantDump(*scene, items.size())) DumpFrame(view, opaqueEnd);
    DrawOpaque(view, opaqueEnd, stats);
    DrawShadows(view, stats);
    DrawTransparent(opaqueEnd, stats);
    DrawParticles(view, stats);
    if (cam.targetTexture) cam.targetTexture->Resolve();
}

bool RenderSystem::Impl::BeginTarget(Camera& cam, Stats& stats) {
    RenderTexture* target = cam.targetTexture;
    int w = target ? target->width() : Screen::width();
    int h = target ? target->height() : Screen::height();
    if (w <= 0 || h <= 0) return false;
    if (target && !target->Create())
        return false;  // the driver refused it (logged); never draw to the screen instead
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer() : 0);
    glViewport(0, 0, w, h);
    // glClear obeys the depth mask, so writing must be on before the clears below or the old depth
    // would remain.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // Skybox skips the colour clear because the sky is painted over it. Depth keeps the colours
    // already there, which lets a camera with a higher depth draw on top of an earlier one.
    switch (cam.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const Color& c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            Sky(cam);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    ++stats.cameras;
    return true;
}

void RenderSystem::Impl::CollectVisible(const CameraView& view) {
    items.clear();
    for (size_t k = 0; k < renderers.size(); ++k) {
        const MeshRenderer* r = renderers[k];
        Mesh* mesh = r->mesh().get();
        Material* mat = r->sharedMaterial().get();
        if (!mesh || !mat || mesh->indices().empty()) continue;
        if (!view.Sees(r->gameObject())) continue;
        if (!view.frustum.Visible(worldBounds[k])) continue;
        // Measured to the centre of the box along the view direction, not as a straight distance.
        // It serves both the pixel estimate and the order of blended surfaces.
        const float depth = glm::dot(worldBounds[k].center - view.position, view.forward);
        // The swap happens before sorting, so renderers that use the lighter copy form their own
        // instanced group. The matrix is still the renderer's own.
        if (Mesh* light = mesh->lighter().get();
            light && (mat->lighterMesh || view.PixelsAcross(worldBounds[k], depth) < kLighterBelowPixels))
            mesh = light;
        items.push_back({mat, mesh, r, uint32_t(k), depth, mat->isTransparent()});
    }
    visibleSystems.clear();
    for (ParticleSystem* ps : particleSystems)
        if (view.Sees(ps->gameObject())) visibleSystems.push_back(ps);
}

void RenderSystem::Impl::SortVisible() {
    // Opaque surfaces grouped by queue, material and mesh (one instanced call per group); blended ones
    // after them, far to near.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        if (a.transparent) {
            // Applies within one render queue: of two blended items at depths 5 and 9, the one at
            // 9 is drawn first. Opaque items skip this test, as ordering them by depth would break
            // up their groups.
            if (a.depth != b.depth) return a.depth > b.depth;
        }
        // The addresses only bring equal materials and meshes together; their order has no
        // meaning.
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        // The last tie goes to scene order. std::sort is not stable, so without this equal items
        // could change places between frames.
        return a.matrix < b.matrix;
    });
}

size_t RenderSystem::Impl::PrepareInstances() {
    instances.clear();
    for (const DrawItem& it : items) {
        const glm::mat4& m = worlds[it.matrix];
        // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching
        // x by 2 scales a normal's x by 0.5. The result is not unit length.
        glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
        instances.push_back({m, glm::vec4(0.0f), {n[0], n[1], n[2]}});
    }
    // Blob shadows: a disc under each footprint, a little larger than it, just above its lowest point.
    shadowFirst = instances.size();
    for (const DrawItem& it : items) {
        if (it.renderer->blobShadow <= 0 || it.transparent) continue;
        const Bounds& b = worldBounds[it.matrix];
        glm::mat4 m(1.0f);
        // A half width of 0.4 gives a disc 1.0 wide and, in z, 1.08 deep. The floor keeps a flat
        // or empty box from collapsing the matrix.
        m[0][0] = std::max(b.extents.x * 2.0f * 1.25f, 1e-4f);
        m[2][2] = std::max(b.extents.z * 2.0f * 1.35f, 1e-4f);
        m[3] =
            glm::vec4(b.center.x, b.center.y - b.extents.y + 0.004f, b.center.z + b.extents.z * 0.08f, 1.0f);
        // Strength is capped at 1. The normals are left empty, since a flat shadow has no
        // lighting.
        instances.push_back({m, glm::vec4(std::min(it.renderer->blobShadow, 1.0f), 0, 0, 0), {}});
    }
    shadowCount = instances.size() - shadowFirst;
    UploadInstances();
    // SortVisible puts opaque items first, so the length of that prefix is the boundary between
    // the passes.
    size_t opaqueEnd = 0;
    while (opaqueEnd < items.size() && !items[opaqueEnd].transparent) ++opaqueEnd;
    return opaqueEnd;
}

// The camera's instanced groups for bench/reference/FloorFrame: "SMFRAME1", sizes, the view-projection,
// then per group its vertices, indices and instances, as the renderer uploads them.
void RenderSystem::Impl::DumpFrame(const CameraView& view, size_t opaqueEnd) const {
    std::FILE* f = std::fopen(FrameProbe::DumpPath().c_str(), "wb");
    if (!f) {
        EngineLog::Write(LogLevel::Error, "frame dump: cannot write " + FrameProbe::DumpPath());
        return;
    }
    auto put = [&](const void* p, size_t n) { std::fwrite(p, 1, n, f); };
    auto putU32 = [&](size_t v) {
        const uint32_t u = uint32_t(v);
        put(&u, 4);
    };
    // The header states the number of groups before any of them is written, so they are counted in
    // a pass of their own with the same grouping test as below.
    size_t groups = 0;
    for (size_t k = 0; k < items.size(); ++groups) {
        size_t j = k + 1;
        while (j < items.size() && items[j].material == items[k].material && items[j].mesh == items[k].mesh)
            ++j;
        k = j;
    }
    put("SMFRAME1", 8);
    putU32(sizeof(Vertex));
    putU32(sizeof(InstanceData));
    putU32(groups);
    putU32(opaqueEnd);
    put(glm::value_ptr(view.viewProj), sizeof(glm::mat4));
    for (size_t k = 0; k < items.size();) {
        size_t j = k + 1;
        while (j < items.size() && items[j].material == items[k].material && items[j].mesh == items[k].mesh)
            ++j;
        const Mesh& m = *items[k].mesh;
        // For a mesh made from parts, vertices() may have to build them again, since they are
        // dropped after an upload.
        putU32(m.vertices().size());
        putU32(m.indices().size());
        putU32(j - k);
        putU32(items[k].transparent ? 1 : 0);
        put(m.vertices().data(), m.vertices().size() * sizeof(Vertex));
        put(m.indices().data(), m.indices().size() * sizeof(uint32_t));
        // Item k and instance k correspond, so a group is one contiguous slice. Blob shadows lie
        // past the last item and are not written.
        put(instances.data() + k, (j - k) * sizeof(InstanceData));
        k = j;
    }
    std::fclose(f);
    EngineLog::Write(LogLevel::Info,
                     "frame dump: " + std::to_string(groups) + " groups to " + FrameProbe::DumpPath());
}

// Draws items [begin, end) with one instanced call per run of equal material and mesh. Five items
// with meshes A A A B B and one material take two draw calls and one SetMaterial. It expects
// blending off and depth writes on at entry, and after blended items it leaves them the other way
// round for the caller to restore.
void RenderSystem::Impl::DrawItems(size_t begin, size_t end, Stats& stats) {
    const Material* current = nullptr;
    bool blending = false;
    for (size_t k = begin; k < end;) {
        const DrawItem& first = items[k];
        size_t j = k + 1;
        while (j < end && items[j].material == first.material && items[j].mesh == first.mesh) ++j;
        if (first.material != current) {
            current = first.material;
            SetMaterial(*current);
        }
        if (first.transparent != blending) {
            blending = first.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                // Colour blends by source alpha, but alpha itself adds up as coverage. With the
                // source-alpha factor in both places, a half-transparent surface over an empty
                // target would store 0.25 instead of 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // Blended surfaces still test depth but do not write it, so they cannot hide what
                // is drawn behind them later.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        // Must precede BindInstanceAttributes, which changes the vertex array bound here.
        first.mesh->BindGL();
        BindInstanceAttributes(k);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(first.mesh->indices().size()), GL_UNSIGNED_INT, nullptr,
                                GLsizei(j - k));
        ++stats.drawCalls;
        stats.instances += int(j - k);
        k = j;
    }
}

// Sets up this camera's lighting and then draws the opaque items. It has to run even when there
// are none, because DrawTransparent depends on the light and view stored here.
void RenderSystem::Impl::DrawOpaque(const CameraView& view, size_t opaqueEnd, Stats& stats) {
    glm::vec3 lightDir = glm::normalize(glm::vec3(0.35f, -0.8f, 0.55f));
    Light defaults;
    const Light& L = light ? *light : defaults;
    // Only a light from the scene has a transform to take a direction from. Without one, the fixed
    // downward direction is used with the colours and intensities of a default Light.
    if (light) lightDir = light->transform().forward();
    const glm::vec3 lightColor = Linear(L.color) * L.intensity;
    const glm::vec3 skyColor = Linear(L.ambientSky) * L.ambientIntensity;
    const glm::vec3 groundColor = Linear(L.ambientGround) * L.ambientIntensity;

    // The camera's lighting goes to each variant the first time this camera uses it.
    litLight = {lightDir, lightColor, skyColor, groundColor};
    // Points at DrawCamera's local view, so it is good only until that call returns.
    litView = &view;
    // Makes the uniforms held by every variant out of date, so each is refreshed when next used.
    ++litFrame;
    // The sky or an earlier camera's passes may have left another program bound.
    litCurrent = ~0u;
    DrawItems(0, opaqueEnd, stats);
}

void RenderSystem::Impl::DrawShadows(const CameraView& view, Stats& stats) {
    if (!shadowCount) return;
    shadow.Use();
    glUniformMatrix4fv(shadowViewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3f(shadowColor, 0.16f, 0.10f, 0.06f);
    glEnable(GL_BLEND);
    // The alpha factors keep the target's own alpha, so a shadow darkens the colour without
    // changing the coverage of a render texture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs slightly towards the viewer in depth, so they do not flicker against a floor
    // at nearly the same height.
    glPolygonOffset(-1.0f, -4.0f);
    glDisable(GL_CULL_FACE);
    shadowDisc->BindGL();
    // The shared disc takes its placement from the shadow section at the end of the instance
    // buffer.
    BindInstanceAttributes(shadowFirst);
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(shadowDisc->indices().size()), GL_UNSIGNED_INT, nullptr,
                            GLsizei(shadowCount));
    ++stats.drawCalls;
    stats.shadows += int(shadowCount);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void RenderSystem::Impl::DrawTransparent(size_t opaqueEnd, Stats& stats) {
    if (opaqueEnd >= items.size()) return;
    litCurrent = ~0u;  // the shadow pass changed the program
    DrawItems(opaqueEnd, items.size(), stats);
    // Undoes the state DrawItems leaves after blended groups.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void RenderSystem::Impl::DrawParticles(const CameraView& view, Stats& stats) {
    // One instanced call per system, premultiplied blending, depth-tested but not written.
    particles.clear();
    bool anyParticles = false;
    for (ParticleSystem* ps : visibleSystems)
        if (ps->particleCount() > 0) anyParticles = true;
    // Returning before any GL call spares a camera without live particles the state changes.
    if (!anyParticles) return;
    particle.Use();
    glUniformMatrix4fv(particleViewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3f(particleRight, view.right.x, view.right.y, view.right.z);
    glUniform3f(particleUp, view.up.x, view.up.y, view.up.z);
    glUniform1i(particleTexture, 0);
    glEnable(GL_BLEND);
    // The source colour is added in full and alpha only decides how much background remains, so
    // glowing and ordinary sprites can share this one blend mode.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao);
    // Gather every visible particle first, upload once, then draw per system.
    for (ParticleSystem* ps : visibleSystems) {
        for (const Particle& p : ps->particles()) {
            // Emit keeps lifetimes at 0.001 or more, so this does not divide by zero.
            float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const Color& a = ps->startColor;
            const Color& b = ps->endColor;
            glm::vec4 col(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                          a.a + (b.a - a.a) * t);
            // Quick fade in so a burst blooms instead of popping.
            col.a *= std::min(1.0f, p.age * 25.0f + 0.2f);
            // Linear over the lifetime: an end factor of 0.4 gives 0.7 of the starting size
            // halfway through.
            float size = p.size * (1.0f + (ps->endSizeFactor - 1.0f) * t);
            // Each sprite sits at its own angle and turns slowly, so textured sparkles twinkle.
            float angle = (p.spin - 0.5f) * (0.9f + 2.0f * p.age);
            particles.push_back({glm::vec4(p.position, size), col, {std::cos(angle), std::sin(angle)}});
        }
    }
    size_t bytes = particles.size() * sizeof(ParticleInstance);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    if (bytes > particleCapacity) {
        particleCapacity = std::max(bytes, particleCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), particles.data());
    // The index of the current system's first particle. This loop must visit the systems in the
    // same order as the gathering loop, or the slices would belong to the wrong system.
    size_t first = 0;
    for (ParticleSystem* ps : visibleSystems) {
        size_t count = ps->particles().size();
        if (!count) continue;
        const GLsizei stride = sizeof(ParticleInstance);
        glEnableVertexAttribArray(1);
        // Each system points the attributes at its own slice: with 10 particles before it, the
        // data starts at byte 400.
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, (void*)(first * stride));
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)(first * stride + sizeof(glm::vec4)));
        glVertexAttribDivisor(2, 1);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              (void*)(first * stride + offsetof(ParticleInstance, spin)));
        glVertexAttribDivisor(3, 1);
        glActiveTexture(GL_TEXTURE0);
        if (ps->texture) ps->texture->NoteDrawScale(kAnyScale);
        glBindTexture(GL_TEXTURE_2D, ps->texture ? ps->texture->GLHandle() : softSprite->GLHandle());
        glUniform1f(particleAdditive, ps->additive ? 1.0f : 0.0f);
        // Six corners make the two triangles of a quad, repeated for each particle.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(count));
        ++stats.drawCalls;
        stats.particles += int(count);
        first += count;
    }
    // Face culling stays off here; BeginTarget turns it on again for the next camera.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

RenderSystem::RenderSystem(Runtime&) : _impl(std::make_unique<Impl>()) {
    GLContext::BeginGeneration();
}

RenderSystem::~RenderSystem() {
    // The context is still current here (the backend outlives the runtime's systems).
    Impl& d = *_impl;
    // If Init never finished or no context is current, the GL calls are skipped. Meshes, textures
    // and programs held by the Impl are destroyed with it after this body.
    if (d.ready && SDL_GL_GetCurrentContext()) {
        GLuint buffers[3] = {d.instanceVbo, d.particleQuadVbo, d.particleVbo};
        glDeleteBuffers(3, buffers);
        GLuint vaos[2] = {d.emptyVao, d.particleVao};
        glDeleteVertexArrays(2, vaos);
    }
}

// Starts the GL side on the first call, then draws the cameras in ascending depth. A failed start
// is logged once, and later calls return at once.
void RenderSystem::Render(Scene& scene) {
    Impl& d = *_impl;
    if (d.failed) return;
    if (!d.ready) {
        try {
            d.Init();
        } catch (const std::exception& e) {
            d.failed = true;
            EngineLog::Write(LogLevel::Error, std::string("renderer: cannot start: ") + e.what());
            return;
        }
    }
    FrameProbe::BeginRender();
    _stats = {};
    d.scene = &scene;
    d.Collect(scene);
    if (d.cameras.empty()) {
        // Nothing looks at the scene: show a neutral background rather than stale memory.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::width(), Screen::height());
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* cam : d.cameras) d.DrawCamera(*cam, _stats);

    // Leaves the screen bound with neutral state, so later drawing does not inherit the last
    // camera's target, program or blending.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

namespace {
// Initialising this constant performs the registration, so the system is known before anything
// asks for it by name. In a headless run the factory returns null and no renderer is made.
const bool registered = [] {
    Runtime::RegisterSystem("Render", [](Runtime& rt) -> std::unique_ptr<RuntimeSystem> {
        if (rt.backend().IsHeadless()) return nullptr;  // particles simulate in Update; nothing to draw
        return std::make_unique<RenderSystem>(rt);
    });
    return true;
}();
}  // namespace

}  // namespace Engine
