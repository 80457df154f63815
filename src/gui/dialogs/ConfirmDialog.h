#pragma once
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// A yes/no question under a blinking warning frame. Yes is 6, anything else no.
class TConfirmDialog : public QDialog {
    Q_OBJECT
public:
    explicit TConfirmDialog(QWidget* owner = nullptr);
    ~TConfirmDialog() override;

    Answer Ask(const Question& question);

    QFrame* ShWarning;
    QLabel* LabInfo;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;
    QTimer* TimLed;
    bool BorderRed() const { return red_; }
    // TimLed's tick: the frame's border swaps between red and maroon.
    void TimLedTimer();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintBorder();

    bool red_ = false;
};

}  // namespace tolvex
