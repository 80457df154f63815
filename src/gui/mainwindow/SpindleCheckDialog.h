#pragma once
#include <QDialog>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The spindle check's dialog: the operator takes the tool out, declares the
// spindle empty, enters the tool in it, or opens and closes the magazine
// cover, until bookkeeping and machine agree. Every way out but Ignore
// checks again.
class TSpindleCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSpindleCheckDialog(QWidget* owner = nullptr);
    ~TSpindleCheckDialog() override;

    Answer Ask(const Question& question);

    TPictureButton* SbtnToolFree;
    TPictureButton* SbtnSetSpindleEmpty;
    TPictureButton* SbtnSetToolInSpindle;
    TPictureButton* SbtnMagControl;
    TPictureButton* SbtnIgnoreSpinCheckErr;
    TPictureButton* BitBtnOk;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Act(bool (*handler)());
    int result_ = 0;
};

}  // namespace tolvex
