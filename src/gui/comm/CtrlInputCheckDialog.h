#pragma once
#include <QDialog>
#include <QFrame>
#include <QTableWidget>
#include <QTimer>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The held control button found by the start-up's input check: the window
// watches the input live and the operator swaps its polarity, switches its
// function off or declares the button stuck and released. It answers the
// seam's question "TCtrlInputCheckDialog" with its modal result.
class TCtrlInputCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCtrlInputCheckDialog(QWidget* owner = nullptr);
    ~TCtrlInputCheckDialog() override;

    Answer Ask(const Question& question);

    QFrame* CtrlInputCheckpanel;
    QTableWidget* StrGridVstupyCtrl;
    QFrame* ShIn;
    TPictureButton* BitBtnCtrlInputCheckPolSwap;
    TPictureButton* BitBtnCtrlInputCheckSetOff;
    TPictureButton* BitBtnCtrlInputCheckIgnore;
    QTimer* TimerCtrlInput;

    // The timer's tick: the input's bit into cell (1,1), the lamp red while
    // the input is at its active level, green otherwise.
    void TimerCtrlInputTimer();
    bool LampRed() const { return red_; }

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PaintLamp();

    int input_ = 0;
    int selector_ = 0;
    bool red_ = true;
};

}  // namespace tolvex
