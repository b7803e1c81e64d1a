#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/PngCodec.h"

using namespace Engine;

namespace {

std::string Be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A two-pixel PNG from its depth, colour type, one unfiltered row and the chunks to put before the
// data; the data is a stored deflate block, so the test needs no compressor.
std::string TwoPixelPng(uint8_t depth, uint8_t type, const std::string& row,
                        const std::vector<std::pair<std::string, std::string>>& chunks = {}) {
    auto chunk = [](const std::string& name, const std::string& body) {
        uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char b : name + body) {
            crc ^= b;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return Be32(uint32_t(body.size())) + name + body + Be32(~crc);
    };
    const std::string raw = std::string(1, '\0') + row;
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    const auto len = uint16_t(raw.size());
    const std::string zlib = std::string("\x78\x01\x01", 3) + char(len & 0xFF) + char(len >> 8) +
                             char(~len & 0xFF) + char((~len >> 8) & 0xFF) + raw + Be32((b << 16) | a);
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) +
                      chunk("IHDR", Be32(2) + Be32(1) + char(depth) + char(type) + std::string(3, '\0'));
    for (const auto& [name, body] : chunks) png += chunk(name, body);
    return png + chunk("IDAT", zlib) + chunk("IEND", "");
}

// Every colour type and depth reads as 8-bit RGBA as authored: palette and grey expanded, transparency
// keys and palette alphas as alpha, 16-bit channels by their high byte, and no gamma applied.
TEST(PngCodec, EveryColourTypeReadsAsEightBitRgba) {
    using S = std::string;
    struct Case {
        const char* name;
        std::string png;
        std::vector<uint8_t> want;
    };
    const Case cases[] = {
        {"rgba",
         TwoPixelPng(8, 6, S("\x01\x02\x03\x04\xF0\xE0\xD0\xC0", 8)),
         {1, 2, 3, 4, 0xF0, 0xE0, 0xD0, 0xC0}},
        {"rgb", TwoPixelPng(8, 2, S("\x01\x02\x03\xF0\xE0\xD0", 6)), {1, 2, 3, 255, 0xF0, 0xE0, 0xD0, 255}},
        {"rgb, 16-bit",
         TwoPixelPng(16, 2, S("\x12\x34\x56\x78\x9A\xBC\x00\xFF\x01\x00\xFF\xFF", 12)),
         {0x12, 0x56, 0x9A, 255, 0x00, 0x01, 0xFF, 255}},
        {"grey with alpha",
         TwoPixelPng(8, 4, S("\x40\x80\xC0\xFF", 4)),
         {0x40, 0x40, 0x40, 0x80, 0xC0, 0xC0, 0xC0, 255}},
        {"grey, keyed",
         TwoPixelPng(8, 0, S("\x40\x41", 2), {{"tRNS", S("\x00\x40", 2)}}),
         {0x40, 0x40, 0x40, 0, 0x41, 0x41, 0x41, 255}},
        {"palette, 2-bit, with alphas",
         TwoPixelPng(2, 3, S("\x60", 1),
                     {{"PLTE", S("\x00\x00\x00\x0A\x0B\x0C\x1A\x1B\x1C", 9)}, {"tRNS", S("\xFF\x33", 2)}}),
         {0x0A, 0x0B, 0x0C, 0x33, 0x1A, 0x1B, 0x1C, 255}},
        {"gamma chunk",
         TwoPixelPng(8, 6, S("\x01\x02\x03\x04\x80\x80\x80\x80", 8), {{"gAMA", Be32(100000)}}),
         {1, 2, 3, 4, 0x80, 0x80, 0x80, 0x80}},
    };
    const std::string path = ::testing::TempDir() + "/png-codec-case.png";
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary) << c.png;
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        ASSERT_TRUE(PngCodec::Read(path, w, h, px)) << c.name;
        EXPECT_EQ(w, 2) << c.name;
        EXPECT_EQ(h, 1) << c.name;
        EXPECT_EQ(px, c.want) << c.name;
    }
    // Cut short in its data: no picture, and no crash.
    std::ofstream(path, std::ios::binary) << cases[0].png.substr(0, 50);
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    EXPECT_FALSE(PngCodec::Read(path, w, h, px));
    std::remove(path.c_str());
}

}  // namespace
