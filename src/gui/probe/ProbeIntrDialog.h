#pragma once
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "gui/kit/WarnFrame.h"

namespace tolvex {

// The probing error dialog: a probe cycle ended without its result; the
// operator sends the probe back to the start ("Vrátit na start", Yes) or
// leaves it where it stopped ("Ukončit nehýbat", No; also the window's close
// button). A red frame blinks while it is open.
class TProbeIntrDialog : public QDialog {
    Q_OBJECT
public:
    explicit TProbeIntrDialog(QWidget* owner = nullptr);
    ~TProbeIntrDialog() override;

    Answer Ask(const Question& question);

    TWarnFrame* ShWarnLed;
    QLabel* LbProbeIntr;
    QLabel* LabProbeIntrCause;
    TPictureButton* BitBtnProbeEnd;
    TPictureButton* BitBtnProbeReturn;
    QTimer* TimLed;
    bool FrameRed() const { return ShWarnLed->Red(); }
    void TimLedTimer() { ShWarnLed->Tick(); }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace tolvex
