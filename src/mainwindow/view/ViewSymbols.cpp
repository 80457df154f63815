/*
 * Builds the view's symbols pixel by pixel from small ink functions and packs them into bitmaps.
 * Make asks the function about each pixel; Target supplies the circle with cross hairs that
 * several symbols share, and FaceInk the characters of labels and digits. Each symbol is built on
 * first request and kept in a static, so callers get references that stay valid between calls.
 * Coordinates count from the lower left, y upwards.
 */
#include "mainwindow/view/ViewSymbols.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "manual/WorkOffsetDialogs.h"

namespace tolvex {
namespace {

// The ink function is called only before Make returns, so a lambda may capture the caller's locals
// by reference.
SymbolBitmap Make(int w, int h, float ox, float oy, const std::function<bool(int, int)>& ink) {
    SymbolBitmap s{w, h, ox, oy, {}};
    // Rounded up to whole bytes: a width of 25 takes 4 bytes a row. At must use the same formula
    // to find a pixel; x = 10 is bit 2 of the row's second byte.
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
    // The ring is about one and a half pixels thick. The hairs overshoot it by 2, so radius 10
    // about 12 spans exactly pixels 0 to 24 of a 25-pixel symbol.
    if (std::fabs(d - r) < 0.75 || ((x == cx || y == cy) && d <= r + 2)) return true;
    // Signs of 0 make both products zero, so no quarter is filled; WorkOriginSymbol relies on
    // this.
    return d < r && dx * qx > 0 && dy * qy > 0;
}

// A 5 x 7 face for the labels: rows top-down, the leftmost pixel the
// highest of five bits.
struct Face {
    char c;
    uint8_t rows[7];
};
constexpr Face kFaces[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
};

// Ink of character c at (x, y) of its 5 x 7 face, y counted upwards.
bool FaceInk(char c, int x, int y) {
    // Callers pass coordinates outside the face to get blank margins and gaps, so this check also
    // guards the row index and the shift below.
    if (x < 0 || x > 4 || y < 0 || y > 6) return false;
    for (const Face& f : kFaces)
        if (f.c == c) return (f.rows[6 - y] >> (4 - x)) & 1;
    // A character without a face leaves its cell blank.
    return false;
}

constexpr int kCell = 7;  // a label character's advance

}  // namespace

bool SymbolBitmap::At(int x, int y) const {
    const int rowBytes = (width + 7) / 8;
    // Does no range check: x and y must lie inside the bitmap.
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
    static const SymbolBitmap s = Make(18, 9, 4, 4, [](int x, int y) {
        // The body fills columns 0 to 12, the shank's two lines run on to column 17, and the T
        // stands inside the body with its bar at row 7.
        const bool outline = (y == 0 || y == 8) ? x <= 12 : (x == 0 || x == 12);
        const bool shank = (y == 3 || y == 5) && x > 12;
        const bool t = (y == 7 && x >= 3 && x <= 9) || (x == 6 && y >= 1 && y <= 7);
        return outline || shank || t;
    });
    return s;
}

const SymbolBitmap& WorkOriginSymbol() {
    static const SymbolBitmap s = Make(19, 25, 9, 16, [](int x, int y) {
        // The target covers rows 8 to 24, and the bar below it is a hollow frame in rows 1 to 4.
        return Target(x, y, 9, 16, 6, 0, 0) || (y >= 1 && y <= 4 && x >= 2 && x <= 16 && (y == 1 || y == 4 || x == 2 || x == 16));
    });
    return s;
}

}  // namespace tolvex

namespace tolvex {

const SymbolBitmap& MeasuringPointSymbol() {
    static const SymbolBitmap s = Make(25, 25, 12, 12, [](int x, int y) {
        // The second diagonal is x + y = 24; both stop 4 pixels short of the edges to keep clear
        // of the brackets.
        const bool cross = (x == y || x == 24 - y) && x >= 4 && x <= 20;
        const bool bracket = ((x == 0 || x == 24) && (y <= 5 || y >= 19)) || ((y == 0 || y == 24) && (x <= 5 || x >= 19));
        return cross || bracket;
    });
    return s;
}

const SymbolBitmap& WorkOffsetSymbol(int entry, bool allSixty) {
    // Two caches, because the same entry has a different width in each set.
    static std::array<SymbolBitmap, 60> six, sixty;
    std::array<SymbolBitmap, 60>& set = allSixty ? sixty : six;
    const size_t k = static_cast<size_t>(std::clamp(entry, 0, 59));
    // Empty bits mean the entry has not been built yet; a built symbol always has bytes.
    if (set[k].bits.empty()) {
        const std::string code = WorkOffsetCode(static_cast<int>(k));
        set[k] = Make(allSixty ? 68 : 54, 32, 12, 12, [&code](int x, int y) {
            if (x < 25 && y < 25 && Target(x, y, 12, 12, 10, -1, -1)) return true;
            // The label starts at column 27 in rows 17 to 23. x = 36 gives at = 9, which is column
            // 2 of the second character. Columns 5 and 6 of a cell fall outside the face and form
            // the gap. Five characters end at 27 + 35 = 62, within the width of 68.
            const int at = x - 27;
            if (at < 0 || y < 17 || y > 23) return false;
            const size_t i = static_cast<size_t>(at / kCell);
            return i < code.size() && FaceInk(code[i], at % kCell, y - 17);
        });
    }
    return set[k];
}

const SymbolBitmap& DigitSymbol(int digit) {
    static const std::array<SymbolBitmap, 10> digits = [] {
        std::array<SymbolBitmap, 10> d;
        for (int n = 0; n < 10; ++n) {
            const char c = static_cast<char>('0' + n);
            // Shifting by one leaves a blank pixel below and left of the digit, which occupies
            // columns 1 to 5 and rows 1 to 7.
            d[static_cast<size_t>(n)] = Make(8, 9, 0, 4, [c](int x, int y) { return FaceInk(c, x - 1, y - 1); });
        }
        return d;
    }();
    return digits[static_cast<size_t>(std::clamp(digit, 0, 9))];
}

}  // namespace tolvex
