#include "lang/WindowsColours.h"

#include <array>
#include <cstddef>

namespace tolvex {
namespace {

// The desktop's default colours, by system colour index.
constexpr std::array<uint32_t, 31> kSystemColours = {
    0xC8C8C8,  //  0 scroll bar
    0x000000,  //  1 desktop
    0x99B4D1,  //  2 active caption
    0xBFCDDB,  //  3 inactive caption
    0xF0F0F0,  //  4 menu
    0xFFFFFF,  //  5 window
    0x646464,  //  6 window frame
    0x000000,  //  7 menu text
    0x000000,  //  8 window text
    0x000000,  //  9 caption text
    0xB4B4B4,  // 10 active border
    0xF4F7FC,  // 11 inactive border
    0xABABAB,  // 12 application workspace
    0x3399FF,  // 13 highlight
    0xFFFFFF,  // 14 highlighted text
    0xF0F0F0,  // 15 button face
    0xA0A0A0,  // 16 button shadow
    0x6D6D6D,  // 17 grey text
    0x000000,  // 18 button text
    0x000000,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x696969,  // 21 3D dark shadow
    0xE3E3E3,  // 22 3D light
    0x000000,  // 23 info text
    0xFFFFE1,  // 24 info background
    0x000000,  // 25 (none)
    0x0066CC,  // 26 hot light
    0xB9D1EA,  // 27 active caption gradient
    0xD7E4F2,  // 28 inactive caption gradient
    0x3399FF,  // 29 menu highlight
    0xF0F0F0,  // 30 menu bar
};

}  // namespace

uint32_t SystemColourRgb(int index) {
    if (index < 0 || index >= static_cast<int>(kSystemColours.size())) return 0;
    return kSystemColours[static_cast<size_t>(index)];
}

bool IsSystemColour(int32_t colour) { return colour < 0; }

int SystemColourIndex(int32_t colour) { return static_cast<int>(static_cast<uint32_t>(colour) & 0xFF); }

uint32_t ColourToRgb(int32_t colour) {
    if (IsSystemColour(colour)) return SystemColourRgb(SystemColourIndex(colour));
    const uint32_t bgr = static_cast<uint32_t>(colour);
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

}  // namespace tolvex
