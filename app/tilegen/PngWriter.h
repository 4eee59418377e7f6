#pragma once
// A small PNG writer: 8-bit RGB, no filtering, deflate "stored" blocks (no compression), so it
// needs no image or compression library.

#include <cstdint>
#include <string>
#include <vector>

namespace tilegen_tool {

/// An RGB image, rows top first, 3 bytes per pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// The PNG file bytes of the image.
std::vector<std::uint8_t> EncodePng(const RgbImage& image);

} // namespace tilegen_tool
