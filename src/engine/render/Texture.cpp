#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>

#include "engine/platform/Resources.h"
#include "engine/render/GLContext.h"

namespace Engine {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : _width(width), _height(height), _pixels(std::move(rgba)), _name(std::move(name)) {
    if (_pixels.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("texture '" + _name + "': pixel buffer does not match its size");
}

Texture::~Texture() {
    ReleaseGL();
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    std::vector<uint8_t> px(size_t(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(px.data() + size_t(y) * rgba->w * 4,
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h, std::move(px), path);
    SDL_FreeSurface(rgba);
    return tex;
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != _pixels.size()) throw std::invalid_argument("texture '" + _name + "': size changed");
    _pixels = std::move(rgba);
    _dirty = true;
}

unsigned Texture::GLHandle() {
    if (_gl && !GLContext::IsCurrent(_glGeneration)) {
        _gl = 0;  // made in a context that is gone
        _dirty = true;
    }
    if (!_gl) {
        glGenTextures(1, &_gl);
        _glGeneration = GLContext::generation();
    }
    if (_dirty) {
        glBindTexture(GL_TEXTURE_2D, _gl);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     _pixels.data());
        GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (linearFilter) glGenerateMipmap(GL_TEXTURE_2D);
        _dirty = false;
    }
    return _gl;
}

void Texture::ReleaseGL() {
    // Only touch GL when a context exists; textures also live on the headless backend.
    if (_gl && GLContext::IsCurrent(_glGeneration)) glDeleteTextures(1, &_gl);
    _gl = 0;
    _dirty = true;
}

// Textures load from "<path>.png" under assets/.
namespace {
const bool registered = [] {
    Resources::RegisterLoader<Texture>([](const std::string& path) -> std::shared_ptr<Texture> {
        auto file = Resources::FindFile(path, ".png");
        if (!file) return nullptr;
        auto tex = Texture::Load(*file);
        if (!tex) throw std::runtime_error(*file + ": not a readable image");
        return tex;
    });
    return true;
}();
}  // namespace

}  // namespace Engine
