#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Writes RGBA8 pixels (rows top to bottom) as a PNG; false when the file cannot be written.
// Reading goes through Texture::Load.
class PngFile {
public:
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace Engine
