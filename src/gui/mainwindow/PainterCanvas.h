#pragma once
#include <QPainter>
#include <QPoint>

#include "job/geometry/Canvas2D.h"

namespace tolvex {

// The 2D view's canvas on a QPainter (the main window's view bitmap).
class PainterCanvas : public Canvas2D {
public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}

    void SetPen(const CanvasPen& pen) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void SetPixel(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void FillRect(int x1, int y1, int x2, int y2, int32_t color) override;

private:
    QPainter& painter_;
    QPoint at_;
};

// A colour of the configuration (red in the low byte) as Qt takes it.
QColor ConfigColor(int32_t color);

}  // namespace tolvex
