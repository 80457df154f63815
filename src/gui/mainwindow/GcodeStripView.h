#pragma once
#include <QWidget>

namespace tolvex {

// The program-text strip's picture (ImgGcode) on the milling panel: it draws
// the rows of the core's strip (mainwindow/window/GcodeStrip.h) each time the
// core says they changed.
class TGcodeStripView : public QWidget {
    Q_OBJECT
public:
    explicit TGcodeStripView(QWidget* parent = nullptr);
    ~TGcodeStripView() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvex
