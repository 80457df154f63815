#pragma once
#include <QDialog>

#include "base/Operator.h"

class QLabel;
class QTimer;

namespace tolvex {

class TPictureButton;

// The program's message box. It shows what the core's message state holds
// (MsgView) and answers the core's "TTolvMsgDialog" questions; the stack of
// waiting messages and the acknowledge rules live in the core.
class TTolvMsgDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTolvMsgDialog(QWidget* parent = nullptr);
    ~TTolvMsgDialog() override;

    // Shows the message the core prepared and waits for the answer.
    Answer Ask(const Question& question);
    // The shown message changed while the box waits.
    void Refresh();
    void ShowWarnLine(const QString& text);

    // A click on the yes, no or OK button (or Enter as OK).
    void Acknowledge(int result);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    void FitText();

    int grown_ = 0;        // pixels the box grew for a long text or warning
    bool warnOn_ = false;  // the warning line is shown with this message
    QLabel* msgImg_;
    QLabel* labMsgText_;
    QLabel* imgHw_;
    QLabel* msgImgWarn_;
    QLabel* labMsgWarn_;
    QLabel* labMsgCnt_;
    TPictureButton* sbtnYes_;
    TPictureButton* sbtnNo_;
    TPictureButton* sbtnOk_;
    QTimer* msgTimer_;
};

}  // namespace tolvex
