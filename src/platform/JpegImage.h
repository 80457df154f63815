#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// A decoded picture: 8-bit RGB, rows top to bottom, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Decodes a JPEG file through libjpeg; false (and an empty image) when the
// file cannot be read or is not a valid JPEG.
bool LoadJpegFile(const std::string& path, RgbImage& image);

}  // namespace tolvex
