#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

constexpr int FontSlotCount = 64;
constexpr int FontShapeCount = 256;
constexpr size_t FontNameMax = 37;

// One stroke font in memory. Shape 0 is the font's header: its first byte is
// the height above the baseline in glyph units.
struct FontSlot {
    std::string Name;  // the font file's name in upper case; empty = free slot
    // Declared byte count per shape (0 = not defined) and the definition bytes;
    // a shape's bytes are its declared count plus 16 (zeros past what the file
    // gave), so a reader that runs off a definition meets an end code.
    std::array<uint16_t, FontShapeCount> Count{};
    std::array<std::vector<int8_t>, FontShapeCount> Bytes;

    bool Defined(int shape) const { return shape >= 0 && shape < FontShapeCount && Count[shape] > 0; }
    void Clear();
};

extern std::array<FontSlot, FontSlotCount> FontSlots;

// The slot whose name equals `name` (upper case), or -1.
int FindFontSlot(const std::string& name);
// The first slot without a name, or -1.
int FirstFreeFontSlot();

// Empties every slot; called when the program closes.
void FreeFonts();

// The main window's font step: empties the slots, installs the built-in font,
// then reads every FONT/*.SHP of the program folder (any letter case) in name
// order. Also lets drawing lists explode texts.
void InitStrokeFonts();

}  // namespace tolvex
