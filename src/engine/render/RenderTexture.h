#pragma once
#include <string>

namespace Engine {

// An off-screen colour + depth target that a camera draws into (Camera::targetTexture) and the UI shows
// (RawImage). GL objects are made on first use, so a render texture can be created and sized on the
// headless backend too; only drawing needs a context. Multisampled where the driver allows it, resolved
// into a plain texture after each camera pass.
//
// The colour texture follows GL's convention: its first row is the bottom of the picture (unlike
// Texture, whose first row is the image's top), so a quad shows it upright with v = 0 at its bottom.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24, int samples = 4, std::string name = "");
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    int depth() const { return _depthBits; }
    const std::string& name() const { return _name; }
    // Changes the size; GL storage is remade on next use.
    void SetSize(int width, int height);

    // GL use (need a current context). Create() makes the objects now and reports whether the target is
    // complete; the others create on demand.
    bool Create();
    bool isCreated() const;
    void Release();
    unsigned GLHandle();     // the (resolved) colour texture, RGBA8, linear filtered
    unsigned framebuffer();  // the framebuffer to draw into (multisampled when samples() > 1)
    int samples() const { return _activeSamples; }
    void Resolve();  // copies the multisampled picture into the colour texture

private:
    int _width, _height, _depthBits, _samples;
    std::string _name;
    int _activeSamples = 0;
    unsigned _fbo = 0, _colorTex = 0, _depthRb = 0;
    unsigned _msFbo = 0, _msColorRb = 0, _msDepthRb = 0;
    unsigned _glGeneration = 0;
};

}  // namespace Engine
