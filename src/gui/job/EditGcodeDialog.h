#pragma once
#include <QDialog>
#include <QPlainTextEdit>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "job/program/GcodeEditor.h"

namespace tolvex {

// The editor of the loaded NC program file; asked as "TEditGcodeDialog" by
// the main window.
class TEditGcodeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TEditGcodeDialog(QWidget* owner = nullptr);
    ~TEditGcodeDialog() override;

    Answer Ask(const Question& question);

    QPlainTextEdit* MemoCodeList;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnReread;
    TPictureButton* SbtnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill(const GcodeEditorText& text);

    GcodeEditorText shown_;
};

}  // namespace tolvex
