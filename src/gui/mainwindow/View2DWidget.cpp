/*
 * Shows a 2D picture from an off-screen pixmap with a position dot painted over it. A repaint
 * redraws the pixmap only when it is marked dirty or the widget's size has changed, then copies it
 * and adds the dot. ShowDot merely records the dot and invalidates the squares involved.
 */
#include "gui/mainwindow/View2DWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "mainwindow/view/View2D.h"
#include "mainwindow/view/ViewCommands.h"
#include "gui/mainwindow/PainterCanvas.h"
#include "mainwindow/window/MainFormPointer.h"
#include "job/ViewState.h"

namespace tolvex {

TView2DWidget::TView2DWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("View2D");
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    GuiOperator().RegisterShow(Display::View2D, [this](const std::string&) { update(); });
}

TView2DWidget::~TView2DWidget() { GuiOperator().RegisterShow(Display::View2D, nullptr); }

void TView2DWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    View2DClient = {width() + 1, height() + 1, 0, 0};
    ComZoomLimits();
}

void TView2DWidget::paintEvent(QPaintEvent*) {
    if (View2DBitmap.size() != size()) {
        // A new pixmap's contents are undefined, so it has to be redrawn at once.
        View2DBitmap = QPixmap(size());
        ViewState.View2DDirty = 1;
    }
    if (ViewState.View2DDirty) {
        QPainter bitmap(&View2DBitmap);
        PainterCanvas canvas(bitmap);
        Draw2DView(canvas);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, View2DBitmap);
    if (!dotShown_) return;
    // Red is in the low byte: 0x0000FF is pure red.
    const int32_t c = Glob.GLPosColor;
    const QColor colour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    painter.setPen(colour);
    painter.setBrush(colour);
    // The outline adds a pixel at the right and bottom; one less keeps it inside dot_, the area
    // ShowDot invalidates.
    painter.drawEllipse(dot_.adjusted(0, 0, -1, -1));
}

void TView2DWidget::ShowDot(const DotMove& move) {
    auto rect = [](const DotSquare& s) { return QRect(s.left, s.top, s.right - s.left, s.bottom - s.top); };
    update(rect(move.restore));
    // The old square must be invalidated before dot_ is overwritten.
    if (dotShown_) update(dot_);
    dotShown_ = move.draw;
    if (!move.draw) return;
    dot_ = rect(move.square);
    update(dot_);
}

void TView2DWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->modifiers() & Qt::ControlModifier) FormMouseDownPick(p.x(), p.y());
}

void TView2DWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    View2DMouseMove(p.x(), p.y());
}

}  // namespace tolvex
