#pragma once
#include <QPixmap>
#include <QWidget>

namespace tolvex {

// The 2D view of the main window when the GL view is off: the picture is
// drawn into View2DBitmap when marked dirty and copied to the window.
class TView2DWidget : public QWidget {
    Q_OBJECT
public:
    explicit TView2DWidget(QWidget* parent = nullptr);
    ~TView2DWidget() override;

    QPixmap View2DBitmap;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace tolvex
