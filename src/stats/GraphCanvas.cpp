/*
 * Records drawing calls as a list of operations and converts values and stored colours into the
 * form the list uses. Each drawing method appends one GraphOp to ops, so the call order is the
 * painting order and later shapes cover earlier ones.
 */
#include "stats/GraphCanvas.h"

#include "base/Numbers.h"

namespace tolvex {

// The corner is the canvas size at the time of the call; a later change of W or H does not alter
// it.
void GraphCanvas::FillAll(uint32_t colour) {
    ops.push_back({.kind = GraphOp::Fill, .x2 = W, .y2 = H, .colour = colour});
}

void GraphCanvas::Line(int x1, int y1, int x2, int y2, uint32_t colour, PenStyle style, int width) {
    ops.push_back({.kind = GraphOp::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = colour, .width = width,
                   .style = style});
}

void GraphCanvas::Box(int x1, int y1, int x2, int y2, uint32_t colour) {
    ops.push_back({.kind = GraphOp::Box, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = colour});
}

void GraphCanvas::Text(int x, int y, const std::string& text, uint32_t colour) {
    ops.push_back({.kind = GraphOp::Text, .x1 = x, .y1 = y, .colour = colour, .text = text});
}

void GraphCanvas::Ellipse(int x1, int y1, int x2, int y2, uint32_t colour, PenStyle style, int width) {
    ops.push_back({.kind = GraphOp::Ellipse, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = colour, .width = width,
                   .style = style});
}

void GraphCanvas::Polyline(std::vector<std::pair<int, int>> points, uint32_t colour, int width) {
    ops.push_back({.kind = GraphOp::Polyline, .colour = colour, .width = width, .points = std::move(points)});
}

int PixelOf(long double value) {
    // Far outside any image, yet far from overflowing the painter's coordinates.
    constexpr long double kFar = 100000;
    // The negated test also catches NaN, which fails every ordering comparison, so it becomes
    // -100000 and never reaches the cast.
    if (!(value > -kFar)) return -static_cast<int>(kFar);
    if (value > kFar) return static_cast<int>(kFar);
    return static_cast<int>(TruncFloat(value));
}

uint32_t StoredColourToRgb(int32_t colour) {
    const auto c = static_cast<uint32_t>(colour);
    // Swaps the outer bytes and drops the top one: 0x00FF8040 becomes 0x4080FF.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace tolvex
