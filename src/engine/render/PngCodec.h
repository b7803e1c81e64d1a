#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Reads and writes PNG files as RGBA8 pixels, rows top to bottom. Native builds use libpng alone:
// SDL_image would load the codecs of a dozen other formats at start (about a megabyte of the process's
// memory) for pictures the game never has. The browser build keeps SDL_image's built-in decoder.
class PngCodec {
public:
    // Any PNG colour type and depth, converted to RGBA8 as authored (no gamma applied, 16-bit channels
    // keep their high byte); false when the file is missing or not a readable PNG.
    static bool Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);
    static bool Write(const std::string& path, int width, int height, const uint8_t* rgba);
};

}  // namespace Engine
