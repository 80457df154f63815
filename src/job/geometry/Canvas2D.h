#pragma once
#include <cstdint>

namespace tolvex {

// The few drawing calls the 2D view of the drawing needs from a window's
// canvas. The main window gives a painter on its bitmap; tests record the
// calls. Pixels: x to the right, y downwards.
enum class PenMode : uint8_t { Copy, Merge };
enum class PenStyle : uint8_t { Solid, Dot };

struct CanvasPen {
    int32_t Color = 0;  // red in the low byte, then green, then blue
    int Width = 1;
    PenMode Mode = PenMode::Copy;
    PenStyle Style = PenStyle::Solid;
};

class Canvas2D {
public:
    virtual ~Canvas2D() = default;
    virtual void SetPen(const CanvasPen& pen) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A line from the current position, which then moves to (x, y).
    virtual void LineTo(int x, int y) = 0;
    // One pixel in the pen colour.
    virtual void SetPixel(int x, int y) = 0;
    // The ellipse inside the box from (x1, y1) to (x2, y2), the right and
    // bottom edges excluded, outlined and filled in the pen colour.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // The box from (x1, y1) to (x2, y2), right and bottom edges excluded,
    // filled in the colour.
    virtual void FillRect(int x1, int y1, int x2, int y2, int32_t color) = 0;
};

}  // namespace tolvex
