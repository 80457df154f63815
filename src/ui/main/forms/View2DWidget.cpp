/*
 * Shows the 2D picture from a cached pixmap. A show of View2DTarget queues a repaint, and
 * paintEvent redraws the pixmap only when it is marked dirty or its size no longer fits, then
 * copies it to the window.
 */
#include "ui/main/forms/View2DWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/forms/QtOperator.h"
#include "config/Glob.h"
#include "ui/main/View2D.h"
#include "ui/main/ViewCommands.h"
#include "ui/main/forms/PainterCanvas.h"

namespace tolvex {

TView2DWidget::TView2DWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("View2D");
    // Without tracking, Qt would report mouse moves only while a button is held.
    setMouseTracking(true);
    GuiOperator().RegisterShow(View2DTarget, [this](const std::string&) { update(); });
}

TView2DWidget::~TView2DWidget() { GuiOperator().RegisterShow(View2DTarget, nullptr); }

void TView2DWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // One more than the widget in each direction: 400 by 300 is stored as 401 and 301.
    View2DClient = {width() + 1, height() + 1, 0, 0};
    ComZoomLimits();
}

void TView2DWidget::paintEvent(QPaintEvent*) {
    if (View2DBitmap.size() != size()) {
        // A new pixmap has undefined content, so it has to be marked for a full drawing.
        View2DBitmap = QPixmap(size());
        Glob.View2DDirty = 1;
    }
    if (Glob.View2DDirty) {
        QPainter bitmap(&View2DBitmap);
        PainterCanvas canvas(bitmap);
        Draw2DView(canvas);
    }
    QPainter(this).drawPixmap(0, 0, View2DBitmap);
}

void TView2DWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    View2DMouseMove(p.x(), p.y());
}

}  // namespace tolvex
