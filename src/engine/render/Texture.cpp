#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/platform/EngineLog.h"
#include "engine/platform/Resources.h"
#include "engine/render/GLContext.h"
#include "engine/render/PngCodec.h"

namespace Engine {

namespace {
// Width and height from a PNG's IHDR chunk, which the format puts first.
bool PngSize(const std::string& path, int& w, int& h) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24];
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!read || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto be = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    const uint32_t bw = be(16), bh = be(20);
    if (bw == 0 || bh == 0 || bw > 16384 || bh > 16384) return false;
    w = int(bw);
    h = int(bh);
    return true;
}

bool DecodeFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& px) {
    return PngCodec::Read(path, w, h, px);
}

bool HasTextureStorage() {
    if (!epoxy_is_desktop_gl()) return epoxy_gl_version() >= 30;
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
}

// The next mip level: each texel the mean of the 2x2 block above it (an odd last row or column folds
// into its neighbour), rounded, as GL's own mipmap generation does for RGBA8. Made on the CPU because
// the software renderer's glGenerateMipmap is the largest single cost of start-up.
void HalveInto(const uint8_t* src, int w, int h, std::vector<uint8_t>& dst, int& dw, int& dh) {
    dw = std::max(1, w / 2);
    dh = std::max(1, h / 2);
    dst.resize(size_t(dw) * dh * 4);
    for (int y = 0; y < dh; ++y) {
        const uint8_t* r0 = src + size_t(std::min(2 * y, h - 1)) * w * 4;
        const uint8_t* r1 = src + size_t(std::min(2 * y + 1, h - 1)) * w * 4;
        uint8_t* out = dst.data() + size_t(y) * dw * 4;
        for (int x = 0; x < dw; ++x) {
            const int x0 = std::min(2 * x, w - 1) * 4, x1 = std::min(2 * x + 1, w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = uint8_t((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) >> 2);
        }
    }
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : _width(width), _height(height), _pixels(std::move(rgba)), _name(std::move(name)) {
    if (_pixels.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("texture '" + _name + "': pixel buffer does not match its size");
}

Texture::Texture(int width, int height, std::string file)
    : _width(width), _height(height), _decoded(false), _name(file), _file(std::move(file)) {}

Texture::~Texture() {
    ReleaseGL();
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!DecodeFile(path, w, h, px)) return nullptr;
    return std::make_shared<Texture>(w, h, std::move(px), path);
}

std::shared_ptr<Texture> Texture::LoadDeferred(const std::string& path) {
    int w = 0, h = 0;
    if (!PngSize(path, w, h)) return Load(path);
    return std::shared_ptr<Texture>(new Texture(w, h, path));
}

void Texture::Decode() const {
    if (_decoded) return;
    _decoded = true;
    int w = 0, h = 0;
    if (!DecodeFile(_file, w, h, _pixels) || w != _width || h != _height) {
        EngineLog::Write(LogLevel::Error, "texture " + _file + ": not a readable image; drawn transparent");
        _pixels.assign(size_t(_width) * _height * 4, 0);
    }
}

const std::vector<uint8_t>& Texture::pixels() const {
    Decode();
    return _pixels;
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != size_t(_width) * size_t(_height) * 4)
        throw std::invalid_argument("texture '" + _name + "': size changed");
    _pixels = std::move(rgba);
    _decoded = true;
    _file.clear();  // these pixels exist nowhere else now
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
        _immutable = false;
    }
    if (_dirty) {
        Decode();
        if (_immutable) {
            // Storage made with glTexStorage2D cannot be specified again: a fresh name takes the new pixels.
            glDeleteTextures(1, &_gl);
            glGenTextures(1, &_gl);
            _immutable = false;
        }
        glBindTexture(GL_TEXTURE_2D, _gl);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (linearFilter) BuildMips();
        // Levels finer than the texture is ever drawn are left out: the first uploaded is the finest a
        // draw can sample (see NoteDrawScale), so the picture is the same.
        const int chain = 1 + int(_preparedMips.size());
        int base = 0;
        for (float s = _drawScale; linearFilter && s > 0.0f && s <= 0.5f && base + 1 < chain && base < 4;
             s *= 2)
            ++base;
        _uploadedBase = base;
        const int levels = chain - base;
        auto levelPixels = [&](int i) {
            return i == 0 ? _pixels.data() : _preparedMips[size_t(i - 1)].data();
        };
        int w = _width, h = _height;
        for (int i = 0; i < base; ++i) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
        // The whole chain allocated at once: given one level at a time, Mesa keeps each level's image
        // apart and copies them into a complete texture when it is first drawn, briefly holding both.
        _immutable = HasTextureStorage();
        if (_immutable) glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h);
        for (int i = 0; i < levels; ++i) {
            const uint8_t* px = levelPixels(base + i);
            if (_immutable)
                glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px);
            else
                glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
        std::vector<std::vector<uint8_t>>().swap(_preparedMips);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        _dirty = false;
        // The GPU holds the picture now; a file-backed texture can read it again if ever asked.
        if (!_file.empty()) {
            std::vector<uint8_t>().swap(_pixels);
            _decoded = false;
        }
    }
    return _gl;
}

bool Texture::NeedsUpload() const {
    return _dirty || !_gl || !GLContext::IsCurrent(_glGeneration);
}

void Texture::PrepareUpload() {
    if (!_decoded) {
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        if (!DecodeFile(_file, w, h, px) || w != _width || h != _height) return;  // Decode() reports it
        _pixels = std::move(px);
        _decoded = true;
    }
    if (linearFilter) BuildMips();
}

void Texture::BuildMips() {
    if (!_preparedMips.empty()) return;
    _preparedMips.reserve(16);
    const uint8_t* src = _pixels.data();
    int w = _width, h = _height;
    while (w > 1 || h > 1) {
        int nw = 0, nh = 0;
        _preparedMips.emplace_back();
        HalveInto(src, w, h, _preparedMips.back(), nw, nh);
        src = _preparedMips.back().data();
        w = nw;
        h = nh;
    }
}

void Texture::NoteDrawScale(float pixelsPerTexel) {
    if (!(pixelsPerTexel > _drawScale)) return;
    _drawScale = pixelsPerTexel;
    // Drawn larger than the finest level on the GPU can show: upload again with the finer levels.
    if (_uploadedBase > 0 && pixelsPerTexel > std::ldexp(1.0f, -_uploadedBase)) _dirty = true;
}

void Texture::UploadAll(std::span<Texture* const> textures) {
    const size_t n = textures.size();
    unsigned workers = 0;
#ifndef __EMSCRIPTEN__  // the browser build has no threads
    if (n > 1)
        workers =
            unsigned(std::min<size_t>({n - 1, 3, std::max(1u, std::thread::hardware_concurrency()) - 1}));
#endif
    if (workers == 0) {
        for (Texture* t : textures) t->GLHandle();
        return;
    }
    // Workers prepare in list order, at most `ahead` textures past the last one uploaded.
    const size_t ahead = workers + 1;
    std::mutex m;
    std::condition_variable cv;
    size_t next = 0, uploaded = 0;
    std::vector<char> ready(n, 0);
    auto work = [&] {
        std::unique_lock lock(m);
        for (;;) {
            cv.wait(lock, [&] { return next >= n || next < uploaded + ahead; });
            if (next >= n) return;
            const size_t i = next++;
            lock.unlock();
            try {
                textures[i]->PrepareUpload();
            } catch (...) {
                // Out of memory or the like: the upload on the GL thread tries again and reports it.
            }
            lock.lock();
            ready[i] = 1;
            cv.notify_all();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(workers);
    for (unsigned k = 0; k < workers; ++k) pool.emplace_back(work);
    for (size_t i = 0; i < n; ++i) {
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return ready[i] != 0; });
        }
        textures[i]->GLHandle();
        {
            std::lock_guard lock(m);
            uploaded = i + 1;
        }
        cv.notify_all();
    }
    for (auto& t : pool) t.join();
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
        auto tex = Texture::LoadDeferred(*file);
        if (!tex) throw std::runtime_error(*file + ": not a readable image");
        return tex;
    });
    return true;
}();
}  // namespace

}  // namespace Engine
