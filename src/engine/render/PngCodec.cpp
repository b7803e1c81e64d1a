/*
 * Converts between PNG files and tightly packed RGBA8 rows, with one implementation for the
 * browser build and one for native builds. The native Read and Write own the file and the libpng
 * structures, while ReadInto and WriteFrom hold the setjmp that libpng errors jump back to. That
 * split lets the outer functions release everything on success and failure alike.
 */
#include "engine/render/PngCodec.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#else
#include <png.h>

#include <csetjmp>
#include <cstdio>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__

bool PngCodec::Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(raw);
    if (!s) return false;
    width = s->w;
    height = s->h;
    rgba.resize(size_t(width) * height * 4);
    // Rows are copied one by one because a surface's pitch may be wider than width * 4, while the
    // output has no padding.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + size_t(y) * width * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    size_t(width) * 4);
    SDL_FreeSurface(s);
    return true;
}

bool PngCodec::Write(const std::string& path, int width, int height, const uint8_t* rgba) {
    // The surface borrows the caller's pixels without copying them, so they must stay valid until
    // it has been saved. The const_cast is needed because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

#else

namespace {
// libpng reports errors by longjmp to the setjmp in the functions below; nothing with a destructor is
// made between the two, so the jump skips no clean-up. Warnings (odd chunks) are not errors.
void OnError(png_structp png, png_const_charp) {
    // libpng does not allow an error handler to return, so this jump ends the failed call.
    std::longjmp(png_jmpbuf(png), 1);
}
void OnWarning(png_structp, png_const_charp) {}

// Checked before any allocation: at this limit the largest picture takes 16384 * 16384 * 4 bytes,
// which is 1 GiB.
constexpr png_uint_32 kMaxSide = 16384;

// The part of a read that libpng can jump out of; `rgba` is sized by the caller's frame.
bool ReadInto(std::FILE* f, png_structp png, png_infop info, int& width, int& height,
              std::vector<uint8_t>& rgba) {
    // An error in any later libpng call lands here a second time with a non-zero value and returns
    // false. By then `rgba` may hold part of a picture, but width and height are still unset.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    // To 8-bit RGBA whatever the file holds: palette and low-depth grey expanded, transparency as
    // alpha, grey to RGB, an opaque alpha where the file has none.
    if (depth == 16) png_set_strip_16(png);
    if (depth < 8) png_set_packing(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // An interlaced file takes several passes over the same rows, each filling in more pixels, so
    // the buffer must persist between passes. Other files take one.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Confirms that the conversions above really gave four bytes per pixel; a wider row would
    // write past its place in `rgba`.
    if (png_get_rowbytes(png, info) != size_t(w) * 4) return false;
    rgba.assign(size_t(w) * h * 4, 0);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, rgba.data() + size_t(y) * w * 4, nullptr);
    png_read_end(png, nullptr);
    width = int(w);
    height = int(h);
    return true;
}

bool WriteFrom(std::FILE* f, png_structp png, png_infop info, int width, int height, const uint8_t* rgba) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgba + size_t(y) * width * 4);
    png_write_end(png, nullptr);
    return true;
}
}  // namespace

bool PngCodec::Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && ReadInto(f, png, info, width, height, rgba);
    // Runs whichever of the creation steps failed, so null stands for a structure that was not
    // made.
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(f);
    return ok;
}

bool PngCodec::Write(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && WriteFrom(f, png, info, width, height, rgba);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // The close comes first in the expression so it runs even after a failed write. It also
    // flushes buffered bytes, so a full disk may show up only here.
    ok = std::fclose(f) == 0 && ok;
    // Leaves no half-written picture behind.
    if (!ok) std::remove(path.c_str());
    return ok;
}

#endif

}  // namespace Engine
