#pragma once
#include <QPixmap>
#include <QWidget>

#include "mainwindow/window/ViewPos.h"

namespace tolvex {

// The 2D view of the main window when the GL view is off: the picture is
// drawn into View2DBitmap when marked dirty and copied to the window.
class TView2DWidget : public QWidget {
    Q_OBJECT
public:
    explicit TView2DWidget(QWidget* parent = nullptr);
    ~TView2DWidget() override;

    QPixmap View2DBitmap;
    // The position dot: its old square comes back from the bitmap, the new
    // one is drawn when the move says so.
    void ShowDot(const DotMove& move);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool dotShown_ = false;
    QRect dot_;
};

}  // namespace tolvex
