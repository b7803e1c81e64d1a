/*
 * Checks that the buffer holds exactly width * height four-byte pixels before handing its raw
 * pointer to the encoder.
 */
#include "engine/ui/PngFile.h"

#include "engine/render/PngCodec.h"

namespace Engine {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return false;
    return PngCodec::Write(path, width, height, rgba.data());
}

}  // namespace Engine
