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

}  // namespace tolvex
