#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// An RGBA8 image kept on the CPU and uploaded to GL on first use, so textures exist on the headless
// backend too (sizes, hit tests) and only drawing needs a GL context.
class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = "");
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG (or any SDL_image format) from a file; nullptr when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& name() const { return _name; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }  // rows top to bottom
    void SetPixels(std::vector<uint8_t> rgba);  // same size; re-uploads on next use
    bool linearFilter = true;
    bool repeat = false;

    // GL name, uploading first if needed; needs a current GL context.
    unsigned GLHandle();
    void ReleaseGL();

private:
    int _width, _height;
    std::vector<uint8_t> _pixels;
    std::string _name;
    unsigned _gl = 0;
    unsigned _glGeneration = 0;  // GLContext generation of _gl
    bool _dirty = true;
};

}  // namespace Engine
