/*
 * Turns the meshes of a scene's canvases into a few textured triangle batches and draws them to
 * the default framebuffer. Append writes each graphic's placed and tinted vertices to a staging
 * array and links every run into a batch; Collect then copies the runs, batch by batch, into one
 * contiguous array. Render uploads that array, issues one draw call per batch, and afterwards
 * serves a requested HUD dump or frame capture. A second runtime system walks the same graphics
 * with the same traversal to upload their textures. Both systems are registered during static
 * initialisation.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/platform/Screen.h"
#include "engine/render/FrameProbe.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/render/shaders/Shaders.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

namespace Engine {
namespace {
// Points to the renderer constructed last. The destructor clears it only if it still points to
// itself, so destroying an older renderer leaves a newer one in place.
UiRenderer* g_current = nullptr;

// Every graphic the canvas under `o` draws this frame, in drawing order.
template <class F>
void ForEachDrawnGraphic(SceneObject& o, F&& f) {
    // Returning here prunes the whole subtree, not just this object. An object's own graphics are
    // visited before its children's, so children draw over their parent.
    if (!o.activeSelf() || o.isDestroyed()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) f(*g);
    for (auto& ch : o.children()) ForEachDrawnGraphic(*ch, f);
}

// Multiplies a packed RGBA8 colour by a tint.
uint32_t Tinted(uint32_t c, const Color& t) {
    // Adding 0.5 rounds to the nearest integer, and the clamp keeps a channel from spilling into
    // its neighbour's bits: 200 at 0.5 gives 100.5 and becomes 100, while 200 at 2 gives 400.5 and
    // becomes 255.
    auto ch = [&](int shift, float k) {
        float v = float((c >> shift) & 0xFF) * k + 0.5f;
        return uint32_t(v > 255.0f ? 255.0f : v < 0.0f ? 0.0f : v) << shift;
    };
    return ch(0, t.r) | ch(8, t.g) | ch(16, t.b) | ch(24, t.a);
}
}  // namespace

UiRenderer::UiRenderer() {
    // Collect empties these vectors with clear(), which keeps their capacity, so later frames
    // allocate only when they outgrow the largest one so far.
    _canvases.reserve(16);
    _staging.reserve(8192);
    _vertices.reserve(8192);
    _pieces.reserve(512);
    _batches.reserve(256);
    g_current = this;
}

UiRenderer::~UiRenderer() {
    if (g_current == this) g_current = nullptr;
    // GL names are plain numbers that may mean other objects in a newer context, so they are
    // deleted only while the context generation that made them is current.
    if (GLContext::IsCurrent(_glGeneration)) {
        if (_vbo) glDeleteBuffers(1, &_vbo);
        if (_vao) glDeleteVertexArrays(1, &_vao);
        if (_white) glDeleteTextures(1, &_white);
    }
}

UiRenderer* UiRenderer::Current() {
    return g_current;
}

void UiRenderer::AfterLateUpdate(Scene& scene) {
    Canvas::UpdateAllLayouts(scene);
}

// Adds one graphic's runs to staging and assigns each run to a batch. It must be called in drawing
// order, because the overlap test treats everything already batched as lying underneath.
void UiRenderer::Append(Graphic& g) {
    const Color tint = g.tint();
    if (tint.a <= 0.0f) return;
    const UiMesh& mesh = g.Mesh();
    if (mesh.vertices.empty()) return;
    const glm::mat4 m = g.transform().WorldMatrix();
    const bool plainTint = tint == Color::White();
    for (const UiDrawRange& r : mesh.ranges) {
        if (r.count == 0) continue;
        const uint32_t first = uint32_t(_staging.size());
        // The box starts inside out, so the first vertex sets both corners.
        Bounds box{glm::vec2(1e30f), glm::vec2(-1e30f)};
        for (uint32_t i = r.first; i < r.first + r.count; ++i) {
            const UiVertex& v = mesh.vertices[i];
            glm::vec2 p(m * glm::vec4(v.position, 0.0f, 1.0f));
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
            _staging.push_back({p, v.uv, plainTint ? v.color : Tinted(v.color, tint)});
        }
        // Walk back over the batches: the run may join the last one of its texture that comes after
        // everything it overlaps.
        int join = -1;
        // Backgrounds and labels of two separate buttons arrive as T, F, T, F. The second T skips
        // the F batch it does not overlap and joins the first T, and the second F joins at once,
        // giving two batches instead of four. Texture is tested before overlap because overlapping
        // its own batch is harmless: a joining run goes to the tail and still draws later.
        for (int k = int(_batches.size()) - 1; k >= 0; --k) {
            if (_batches[size_t(k)].texture == r.texture) {
                join = k;
                break;
            }
            // Going further back would draw this run beneath something it should cover. The join
            // index stays -1, so a new batch is opened at the end. Boxes that merely touch do not
            // count as overlapping.
            if (_batches[size_t(k)].bounds.Overlaps(box)) break;
        }
        const int piece = int(_pieces.size());
        _pieces.push_back({first, r.count, -1});
        if (join < 0) {
            // The batch's vertex range stays 0, 0 until Collect knows where its pieces land. With
            // one piece, head and tail are the same.
            _batches.push_back({r.texture, 0, 0, box, piece, piece});
        } else {
            Batch& b = _batches[size_t(join)];
            _pieces[size_t(b.tail)].next = piece;
            b.tail = piece;
            // The union may also cover empty space between the pieces. That can only refuse a
            // later join, never permit a wrong one.
            b.bounds.min = glm::min(b.bounds.min, box.min);
            b.bounds.max = glm::max(b.bounds.max, box.max);
        }
    }
}

void UiRenderer::Collect(Scene& scene) {
    // Batches index pieces and pieces index staging, so all of them have to be emptied together.
    _staging.clear();
    _pieces.clear();
    _vertices.clear();
    _batches.clear();
    // Laying out here as well lets Collect be called on its own, without AfterLateUpdate before
    // it.
    Canvas::UpdateAllLayouts(scene);
    Canvas::CollectCanvases(scene, _canvases);
    for (Canvas* c : _canvases) ForEachDrawnGraphic(c->gameObject(), [this](Graphic& g) { Append(g); });
    // The pieces of a batch can be scattered through staging, so each list is followed to make its
    // vertices contiguous. For runs T of 6, F of 12 and T of 6, batch T takes staging 0-5 and
    // 18-23 and gets first 0, count 12; batch F gets first 12, count 12.
    for (Batch& b : _batches) {
        b.first = uint32_t(_vertices.size());
        for (int p = b.head; p >= 0; p = _pieces[size_t(p)].next) {
            const Piece& piece = _pieces[size_t(p)];
            _vertices.insert(_vertices.end(), _staging.begin() + piece.first,
                             _staging.begin() + piece.first + piece.count);
        }
        b.count = uint32_t(_vertices.size()) - b.first;
    }
}

void UiRenderer::EnsureGL() {
    if (_program.IsLive() && GLContext::IsCurrent(_glGeneration)) return;
    // First use, or the names belong to a context that has closed: make them anew in this one.
    _vao = _vbo = _white = 0;
    // The new buffer has no storage yet. A capacity left from the old context would make Render
    // skip glBufferData and write into an empty buffer.
    _vboCapacity = 0;
    _glGeneration = GLContext::generation();
    _program.Build("Ui", Shaders::Ui_vert, Shaders::Ui_frag);
    _uProjection = _program.Uniform("uProjection");
    _uTexture = _program.Uniform("uTexture");
    _uPremultiplied = _program.Uniform("uPremultiplied");
    _uCoverage = _program.Uniform("uCoverage");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment along with each attribute's layout,
    // so Render only has to bind the vertex array before drawing.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          (void*)offsetof(UiVertex, color));
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only level 0 present, the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The first pointer set wins, in this order. A reference with none set falls back to the white
// texel, which exists only after EnsureGL.
unsigned UiRenderer::Resolve(const UiTextureRef& t) {
    if (t.glyphs) return t.glyphs->GLHandle();
    if (t.texture) return t.texture->GLHandle();
    if (t.renderTexture) return t.renderTexture->GLHandle();
    return _white;
}

void UiRenderer::Render(Scene& scene) {
    Collect(scene);
    _drawCalls = 0;
    const int w = Screen::width(), h = Screen::height();
    if (!_vertices.empty()) {
        EnsureGL();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        _program.Use();
        // Column-major matrix from pixels, with the origin at the bottom left, to clip space. At a
        // width of 800, x = 0 maps to -1, 400 to 0 and 800 to 1.
        const float proj[16] = {2.0f / w, 0, 0, 0, 0, 2.0f / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        glUniformMatrix4fv(_uProjection, 1, GL_FALSE, proj);
        glUniform1i(_uTexture, 0);
        // -1 matches neither mode, so the first batch sets both uniforms and the blend function;
        // later batches touch them only on a change.
        int premultiplied = -1, coverage = -1;
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        const size_t bytes = _vertices.size() * sizeof(UiVertex);
        // Reserving double leaves room to grow: a frame needing 1000 bytes reserves 2000, and a
        // later one of 1800 reuses it. Reallocation discards the old contents, which is harmless
        // because the upload below rewrites everything drawn.
        if (bytes > _vboCapacity) {
            _vboCapacity = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vboCapacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), _vertices.data());
        // Resolve textures first: uploading a glyph page rebinds GL_TEXTURE_2D.
        for (const Batch& b : _batches) {
            unsigned tex = Resolve(b.texture);
            // A render texture was drawn over a transparent clear, so its edges hold colour already
            // multiplied by coverage; blending it as straight alpha would darken them a second time.
            const int pre = b.texture.renderTexture ? 1 : 0;
            if (pre != premultiplied) {
                premultiplied = pre;
                glUniform1i(_uPremultiplied, pre);
                // Straight alpha uses a separate factor for the alpha channel so that coverage
                // adds up properly: 0.5 over an empty target leaves 0.5, where GL_SRC_ALPHA would
                // square it to 0.25.
                if (pre)
                    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            if (const int cov = b.texture.glyphs ? 1 : 0; cov != coverage) {
                coverage = cov;
                glUniform1i(_uCoverage, cov);
            }
            glBindTexture(GL_TEXTURE_2D, tex);
            glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
            ++_drawCalls;
        }
        glBindVertexArray(0);
        glUseProgram(0);
        // Blending goes off and depth testing comes back on for whatever draws next. Culling and
        // the scissor test stay disabled.
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
    if (FrameProbe::TakeHudDump()) {
        // The HUD's triangles of the dumped frame, for the instanced-draw floor.
        if (std::FILE* f = std::fopen((FrameProbe::DumpPath() + ".hud").c_str(), "wb")) {
            // The file holds the vertex size and vertex count as two 32-bit integers, then the raw
            // vertices. A frame without UI still writes the header, with a count of 0.
            const uint32_t head[2] = {uint32_t(sizeof(UiVertex)), uint32_t(_vertices.size())};
            std::fwrite(head, sizeof head, 1, f);
            std::fwrite(_vertices.data(), sizeof(UiVertex), _vertices.size(), f);
            std::fclose(f);
        }
    }
    if (_capture) {
        _capture->resize(size_t(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, _capture->data());
        // GL reads bottom row first; images store the top row first.
        std::vector<uint8_t> row(size_t(w) * 4);
        // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3,
        // and row 2 stays where it is.
        for (int y = 0; y < h / 2; ++y) {
            uint8_t* a = _capture->data() + size_t(y) * w * 4;
            uint8_t* b = _capture->data() + size_t(h - 1 - y) * w * 4;
            std::memcpy(row.data(), a, row.size());
            std::memcpy(a, b, row.size());
            std::memcpy(b, row.data(), row.size());
        }
        if (_captureW) *_captureW = w;
        if (_captureH) *_captureH = h;
        // A capture serves one frame; dropping the pointer keeps later frames from writing into
        // the caller's vector.
        _capture = nullptr;
    }
}

// Only the pointers are stored, so they must stay valid until the next Render has run. Either size
// pointer may be null, a null vector cancels the request, and a second call before Render replaces
// the first.
void UiRenderer::CaptureNextFrame(std::vector<uint8_t>* rgba, int* width, int* height) {
    _capture = rgba;
    _captureW = width;
    _captureH = height;
}

namespace {
// Uploads the textures the canvases are about to draw before the 3D scene is drawn: several decode at a
// time on worker threads (the first frame of a screen waits on them), and their decoded copies are
// gone before the software renderer's binned frame, the largest block of a frame, is built.
class UiTextureUpload : public RuntimeSystem {
public:
    void Render(Scene& scene) override {
        _pending.clear();
        Canvas::CollectCanvases(scene, _canvases);
        for (Canvas* c : _canvases) ForEachDrawnGraphic(c->gameObject(), [this](Graphic& g) { Note(g); });
        if (!_pending.empty()) Texture::UploadAll(_pending);
    }

private:
    // The largest screen pixels a texel among the range's triangles, each taken on its smaller axis.
    // Boxes stand in for the triangles, so a rotated one reads larger than it is, which keeps more
    // levels, never fewer; a triangle without extent in the texture samples its finest level.
    static float LargestScale(const glm::mat4& m, const UiMesh& mesh, const UiDrawRange& r,
                              const Texture& t) {
        const glm::vec2 texels(float(t.width()), float(t.height()));
        float largest = 0.0f;
        // Stops before an incomplete triangle at the end of the range. A range with no whole
        // triangle yields 0.
        for (uint32_t i = r.first; i + 2 < r.first + r.count; i += 3) {
            glm::vec2 pmin(1e30f), pmax(-1e30f), umin(1e30f), umax(-1e30f);
            for (uint32_t k = i; k < i + 3; ++k) {
                const UiVertex& v = mesh.vertices[k];
                const glm::vec2 p(m * glm::vec4(v.position, 0.0f, 1.0f));
                pmin = glm::min(pmin, p);
                pmax = glm::max(pmax, p);
                umin = glm::min(umin, v.uv);
                umax = glm::max(umax, v.uv);
            }
            // A quad of 100 by 50 pixels showing a whole 200 by 200 texture gives 0.5 across and
            // 0.25 down, and counts as 0.25.
            const glm::vec2 span = (umax - umin) * texels, pixels = pmax - pmin;
            // The negated comparisons also catch NaN. Nothing can exceed infinity, so the
            // remaining triangles need no look.
            if (!(span.x > 1e-3f) || !(span.y > 1e-3f)) return std::numeric_limits<float>::infinity();
            largest = std::max(largest, std::min(pixels.x / span.x, pixels.y / span.y));
        }
        return largest;
    }

    void Note(Graphic& g) {
        if (g.tint().a <= 0.0f) return;
        const UiMesh& mesh = g.Mesh();
        for (const UiDrawRange& r : mesh.ranges) {
            Texture* t = r.texture.texture;
            if (!t) continue;
            // The scale is noted before the pending test, so a texture shown by two graphics
            // reports both sizes though it is queued once.
            if (!t->everyLevelNeeded())
                t->NoteDrawScale(LargestScale(g.transform().WorldMatrix(), mesh, r, *t));
            if (t->NeedsUpload() && std::find(_pending.begin(), _pending.end(), t) == _pending.end())
                _pending.push_back(t);
        }
    }
    std::vector<Canvas*> _canvases;
    std::vector<Texture*> _pending;
};

// The constant exists so that its initialiser runs at program start; the factories create the
// systems later, when the runtime calls them.
const bool g_registered = [] {
    Runtime::RegisterSystem("UiUpload", [](Runtime&) { return std::make_unique<UiTextureUpload>(); });
    Runtime::RegisterSystem("UiRender", [](Runtime&) { return std::make_unique<UiRenderer>(); });
    return true;
}();
}  // namespace

}  // namespace Engine
