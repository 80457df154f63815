#pragma once
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <string>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "gui/kit/WarnFrame.h"

namespace tolvex {

// The output retry dialog: a PLC event failed; the operator repeats it
// ("Zkusit znova"), ignores the failure ("Ignorovat", when the event allows
// it or he allowed it with Shift+I) or ends ("Ukončit, nehýbat"). Closed by
// its window it answers Retry. The warning frame blinks while it is open.
class TOutRetryDialog : public QDialog {
    Q_OBJECT
public:
    explicit TOutRetryDialog(QWidget* owner = nullptr);
    ~TOutRetryDialog() override;

    Answer Ask(const Question& question);

    QLabel* LbOutIntr;
    QLabel* LabOutIntrCause;
    TPictureButton* SbtnOutRetry;
    TPictureButton* SbtnOutIgnore;
    TPictureButton* SbtnoutEnd;
    TWarnFrame* ShWarnLed;
    QTimer* TimLed;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Click(void (*handler)());
    bool offered_ = false;
};

}  // namespace tolvex
