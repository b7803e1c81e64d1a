#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// An RGBA8 image uploaded to GL on first use, so textures exist on the headless backend too (sizes, hit
// tests) and only drawing needs a GL context. A texture read from a file knows its size from the file's
// header and decodes its pixels only when they are first needed (drawn or read), so images of screens
// that never show cost nothing; once on the GPU its CPU copy is dropped and decoded again only if asked
// for (pixels(), or a later GL context).
class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = "");
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG file, decoded now; nullptr when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // The same, decoded on first use; nullptr when the file does not start as a PNG (a file that only
    // claims to be one is tried at once, so it fails here too). A PNG whose data turns out damaged draws
    // transparent and logs an error naming the file.
    static std::shared_ptr<Texture> LoadDeferred(const std::string& path);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& name() const { return _name; }
    const std::vector<uint8_t>& pixels() const;  // rows top to bottom; decodes if needed
    void SetPixels(std::vector<uint8_t> rgba);   // same size; re-uploads on next use
    bool linearFilter = true;
    bool repeat = false;

    // GL name, uploading first if needed; needs a current GL context.
    unsigned GLHandle();
    // True when GLHandle() would upload (first use, changed pixels, or a new GL context).
    bool NeedsUpload() const;
    // Uploads every texture of the list that needs it, decoding and building mip levels for several
    // at a time on worker threads (a few textures ahead of the uploads, so decoded copies do not pile
    // up); the uploads themselves happen on this thread, which holds the GL context.
    static void UploadAll(std::span<Texture* const> textures);
    void ReleaseGL();
    bool hasCpuPixels() const { return _decoded; }

    // The largest scale a draw shows the texture at, in screen pixels a texel (the smaller of the two
    // axes, for the draw's level of detail); infinity for draws that can come arbitrarily close. A
    // texture only ever drawn at half its size or less is uploaded without its finest level, which such
    // draws never sample. Until a scale is noted every level goes up. A larger scale than the levels
    // on the GPU allow uploads it again.
    void NoteDrawScale(float pixelsPerTexel);
    bool everyLevelNeeded() const { return _drawScale > 0.5f; }  // no scale noted later can change it

private:
    Texture(int width, int height, std::string file);
    void Decode() const;
    // Decodes and builds the mip levels for the next upload, without GL and without logging, so it
    // can run on a worker thread; a texture that fails to decode is left for Decode() to report.
    void PrepareUpload();
    void BuildMips();

    int _width, _height;
    mutable std::vector<uint8_t> _pixels;
    mutable bool _decoded = true;
    std::string _name;
    std::string _file;  // set when the pixels can be read again from it
    unsigned _gl = 0;
    unsigned _glGeneration = 0;  // GLContext generation of _gl
    bool _dirty = true;
    bool _immutable = false;                          // _gl's storage was made by glTexStorage2D
    float _drawScale = 0.0f;                          // 0: none noted yet
    int _uploadedBase = 0;                            // the finest level uploaded (GL's level 0)
    std::vector<std::vector<uint8_t>> _preparedMips;  // levels 1.. made by PrepareUpload
};

}  // namespace Engine
