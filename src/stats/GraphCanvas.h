#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolvex {

// What a statistics graph draws, in the order it draws it, so the pictures
// are computed (and tested) without a window and the form only paints the
// list. Colours are 0xRRGGBB.
namespace gc {
constexpr uint32_t Black = 0x000000, Maroon = 0x800000, Green = 0x008000, Gray = 0x808080, Lime = 0x00FF00,
                   Red = 0xFF0000, Yellow = 0xFFFF00, Aqua = 0x00FFFF, DarkGray = 0x404040, DarkGreen = 0x009000;
}  // namespace gc

enum class PenStyle { Solid, Dot, DashDot };

struct GraphOp {
    enum Kind {
        Fill,      // the whole image
        Line,      // (x1, y1) to (x2, y2)
        Box,       // filled rectangle from corner (x1, y1) to corner (x2, y2)
        Text,      // text with its top left at (x1, y1)
        Ellipse,   // outline in the box (x1, y1)-(x2, y2)
        Polyline,  // through points
    };
    Kind kind = Fill;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t colour = gc::Black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    std::string text;
    bool bold = false;
    std::vector<std::pair<int, int>> points;
};

struct GraphCanvas {
    int W = 0;
    int H = 0;
    std::vector<GraphOp> ops;

    GraphCanvas() = default;
    GraphCanvas(int w, int h) : W(w), H(h) {}
    void FillAll(uint32_t colour);
    void Line(int x1, int y1, int x2, int y2, uint32_t colour, PenStyle style = PenStyle::Solid, int width = 1);
    void Box(int x1, int y1, int x2, int y2, uint32_t colour);
    void Text(int x, int y, const std::string& text, uint32_t colour);
    void Ellipse(int x1, int y1, int x2, int y2, uint32_t colour, PenStyle style, int width);
    void Polyline(std::vector<std::pair<int, int>> points, uint32_t colour, int width);
};

// A pixel offset from a value: truncated toward zero, held to a range the
// painter can take however small the scale is.
int PixelOf(long double value);

// The stored colour of a characteristic (blue in the high byte) as 0xRRGGBB.
uint32_t StoredColourToRgb(int32_t colour);

}  // namespace tolvex
