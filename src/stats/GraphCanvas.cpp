#include "stats/GraphCanvas.h"

#include "base/Numbers.h"

namespace tolvex {

void GraphCanvas::FillAll(uint32_t colour) {
    GraphOp op;
    op.kind = GraphOp::Fill;
    op.x2 = W;
    op.y2 = H;
    op.colour = colour;
    ops.push_back(op);
}

void GraphCanvas::Line(int x1, int y1, int x2, int y2, uint32_t colour, PenStyle style, int width) {
    GraphOp op;
    op.kind = GraphOp::Line;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    op.style = style;
    op.width = width;
    ops.push_back(op);
}

void GraphCanvas::Box(int x1, int y1, int x2, int y2, uint32_t colour) {
    GraphOp op;
    op.kind = GraphOp::Box;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    ops.push_back(op);
}

void GraphCanvas::Text(int x, int y, const std::string& text, uint32_t colour) {
    GraphOp op;
    op.kind = GraphOp::Text;
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    op.colour = colour;
    ops.push_back(op);
}

void GraphCanvas::Ellipse(int x1, int y1, int x2, int y2, uint32_t colour, PenStyle style, int width) {
    GraphOp op;
    op.kind = GraphOp::Ellipse;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    op.style = style;
    op.width = width;
    ops.push_back(op);
}

void GraphCanvas::Polyline(std::vector<std::pair<int, int>> points, uint32_t colour, int width) {
    GraphOp op;
    op.kind = GraphOp::Polyline;
    op.points = std::move(points);
    op.colour = colour;
    op.width = width;
    ops.push_back(op);
}

int PixelOf(long double value) {
    // Far outside any image, yet far from overflowing the painter's coordinates.
    constexpr long double kFar = 100000;
    if (!(value > -kFar)) return -static_cast<int>(kFar);
    if (value > kFar) return static_cast<int>(kFar);
    return static_cast<int>(TruncFloat(value));
}

uint32_t StoredColourToRgb(int32_t colour) {
    const auto c = static_cast<uint32_t>(colour);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace tolvex
