#include "gui/mainwindow/PainterCanvas.h"

#include <QPen>

namespace tolvex {

QColor ConfigColor(int32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

void PainterCanvas::SetPen(const CanvasPen& pen) {
    QPen p(ConfigColor(pen.Color));
    p.setWidth(pen.Width);
    p.setStyle(pen.Style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    painter_.setPen(p);
    painter_.setBrush(ConfigColor(pen.Color));
    // Merging ORs the pen into what is drawn, so travel lines never hide a path.
    painter_.setCompositionMode(pen.Mode == PenMode::Merge ? QPainter::RasterOp_SourceOrDestination
                                                           : QPainter::CompositionMode_SourceOver);
}

void PainterCanvas::MoveTo(int x, int y) { at_ = QPoint(x, y); }

void PainterCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    painter_.drawLine(at_, to);
    at_ = to;
}

void PainterCanvas::SetPixel(int x, int y) {
    // The pixel takes the pen's colour but not its dots.
    const QPen saved = painter_.pen();
    painter_.setPen(QPen(saved.color(), 1));
    painter_.drawPoint(x, y);
    painter_.setPen(saved);
}

void PainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    painter_.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

}  // namespace tolvex

namespace tolvex {

void PainterCanvas::FillRect(int x1, int y1, int x2, int y2, int32_t color) {
    if (x2 <= x1 || y2 <= y1) return;
    painter_.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ConfigColor(color));
}

}  // namespace tolvex
