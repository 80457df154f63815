/*
 * Draws the job view's symbols from formulas instead of stored bitmaps. Make asks an ink function
 * about each pixel and packs the answers into bits; each symbol is built on first use and kept in
 * a static.
 */
#include "ui/main/ViewSymbols.h"

#include <cmath>
#include <functional>

namespace tolvex {
namespace {

SymbolBitmap Make(int w, int h, float ox, float oy, const std::function<bool(int, int)>& ink) {
    SymbolBitmap s{w, h, ox, oy, {}};
    // Rows are rounded up to whole bytes: a width of 25 takes 4. Pixel (10, 2) then lies in byte 2
    // * 4 + 1 = 9, bit 2.
    const int rowBytes = (w + 7) / 8;
    s.bits.assign(static_cast<size_t>(rowBytes * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ink(x, y)) s.bits[static_cast<size_t>(y * rowBytes + x / 8)] |= static_cast<uint8_t>(1u << (x % 8));
    return s;
}

// A circle of radius r about (cx, cy) with cross hairs, and the quarter
// (qx, qy signs) filled.
bool Target(int x, int y, int cx, int cy, double r, int qx, int qy) {
    const double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
    // The ring is about 1.5 pixels thick. With r = 10 the hairs reach 12 pixels from the centre,
    // just to the edge of a 25-pixel bitmap.
    if (std::fabs(d - r) < 0.75 || ((x == cx || y == cy) && d <= r + 2)) return true;
    // Signs of 0 make both products 0, so no quarter is filled; the work origin relies on this.
    return d < r && dx * qx > 0 && dy * qy > 0;
}

}  // namespace

// There is no range check: x and y must lie inside the bitmap.
bool SymbolBitmap::At(int x, int y) const {
    const int rowBytes = (width + 7) / 8;
    return (bits[static_cast<size_t>(y * rowBytes + x / 8)] >> (x % 8)) & 1;
}

const SymbolBitmap& MachineOriginSymbol() {
    static const SymbolBitmap s = Make(25, 25, 12, 12, [](int x, int y) { return Target(x, y, 12, 12, 10, 1, 1); });
    return s;
}

const SymbolBitmap& ReferencePointSymbol() {
    static const SymbolBitmap s = Make(25, 25, 12, 12, [](int x, int y) { return Target(x, y, 12, 12, 10, -1, -1); });
    return s;
}

const SymbolBitmap& ToolChangeSymbol() {
    // The body fills columns 0 to 12 and the shank runs on to 17. Rows count upwards, so the T's
    // bar is in row 7.
    static const SymbolBitmap s = Make(18, 9, 4, 4, [](int x, int y) {
        const bool outline = (y == 0 || y == 8) ? x <= 12 : (x == 0 || x == 12);
        const bool shank = (y == 3 || y == 5) && x > 12;
        const bool t = (y == 7 && x >= 3 && x <= 9) || (x == 6 && y >= 1 && y <= 7);
        return outline || shank || t;
    });
    return s;
}

const SymbolBitmap& WorkOriginSymbol() {
    static const SymbolBitmap s = Make(19, 25, 9, 16, [](int x, int y) {
        // The hairs end at row 16 - 8 = 8, clear of the hollow frame in rows 1 to 4.
        return Target(x, y, 9, 16, 6, 0, 0) || (y >= 1 && y <= 4 && x >= 2 && x <= 16 && (y == 1 || y == 4 || x == 2 || x == 16));
    });
    return s;
}

}  // namespace tolvex
