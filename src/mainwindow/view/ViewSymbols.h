#pragma once
#include <cstdint>
#include <vector>

namespace tolvex {

// The job view's symbols as GL bitmaps: rows bottom-up, least significant
// bit first, each row whole bytes.
struct SymbolBitmap {
    int width = 0, height = 0;
    float originX = 0, originY = 0;
    std::vector<uint8_t> bits;

    bool At(int x, int y) const;
};

const SymbolBitmap& MachineOriginSymbol();   // circle, cross hairs, upper-right quarter filled
const SymbolBitmap& ReferencePointSymbol();  // circle, cross hairs, lower-left quarter filled
const SymbolBitmap& ToolChangeSymbol();      // a tool's outline with a T
const SymbolBitmap& WorkOriginSymbol();      // small circle with cross hairs over a bar
const SymbolBitmap& MeasuringPointSymbol();  // diagonal cross with corner brackets
// The reference-point symbol labelled with a work offset's code ("G54",
// "G55.3"): 54 x 32 for the six offsets, 68 x 32 when all sixty are used.
const SymbolBitmap& WorkOffsetSymbol(int entry, bool allSixty);
// A digit 0..9 of 8 x 9 pixels (origin 0, 4); the caller shifts it right
// by its own origin.
const SymbolBitmap& DigitSymbol(int digit);

}  // namespace tolvex
