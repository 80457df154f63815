#pragma once
#include <QDialog>
#include <QFrame>
#include <QLabel>

namespace tolvex {

// The port search's window: which port and baud rate are being tried. It
// follows the seam's displays "TAutoDetectDialog" (shown with "1", hidden
// with ""), "LabDetectPort" and "LabDetectbaud"; it has no handlers.
class TAutoDetectDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAutoDetectDialog(QWidget* owner = nullptr);
    ~TAutoDetectDialog() override;

    QFrame* Panel;
    QLabel* LabAutodetect;
    QLabel* LabDetectPort;
    QLabel* LabDetectbaud;
};

}  // namespace tolvex
