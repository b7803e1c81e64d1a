#pragma once
#include <cstdint>
#include <vector>

#include "engine/Fwd.h"
#include "engine/platform/Runtime.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Lays out every canvas after LateUpdate and draws them over the 3D picture (a runtime system after
// the 3D renderer). Graphics keep their meshes between frames; each frame their triangles are placed on
// screen, tinted and batched by texture into one vertex buffer, with no allocation once warmed up.
// A run of triangles joins an earlier batch of the same texture when nothing drawn in between overlaps
// it, so the labels of a row of buttons draw in one call without changing the picture.
class UiRenderer : public RuntimeSystem {
public:
    UiRenderer();
    ~UiRenderer() override;
    static UiRenderer* Current();

    void AfterLateUpdate(Scene& scene) override;
    void Render(Scene& scene) override;

    // Builds this frame's batches without drawing (what Render does before touching GL).
    void Collect(Scene& scene);
    size_t batchCount() const { return _batches.size(); }
    size_t vertexCount() const { return _vertices.size(); }
    int drawCalls() const { return _drawCalls; }

    // Reads the composed frame back after the UI is drawn at the next Render: RGBA8, rows top to bottom.
    void CaptureNextFrame(std::vector<uint8_t>* rgba, int* width, int* height);

private:
    struct Bounds {
        glm::vec2 min, max;
        bool Overlaps(const Bounds& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
    };
    struct Batch {
        UiTextureRef texture;
        uint32_t first, count;
        Bounds bounds;
        int head, tail;  // pieces of this batch, linked in drawing order
    };
    struct Piece {
        uint32_t first, count;  // in _staging
        int next;
    };
    void Append(Graphic& g);
    void EnsureGL();
    unsigned Resolve(const UiTextureRef& t);

    std::vector<Canvas*> _canvases;
    std::vector<UiVertex> _staging;  // this frame's triangles in drawing order
    std::vector<Piece> _pieces;
    std::vector<UiVertex> _vertices;  // the same, grouped by batch
    std::vector<Batch> _batches;
    ShaderProgram _program;
    unsigned _vao = 0, _vbo = 0, _white = 0;
    int _uProjection = -1, _uTexture = -1, _uPremultiplied = -1, _uCoverage = -1;
    unsigned _glGeneration = 0;  // GLContext generation of the names above
    size_t _vboCapacity = 0;
    int _drawCalls = 0;
    std::vector<uint8_t>* _capture = nullptr;
    int* _captureW = nullptr;
    int* _captureH = nullptr;
};

}  // namespace Engine
