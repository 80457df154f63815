#pragma once
#include <QDialog>
#include <QPlainTextEdit>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The notes window: the caller's text in the memo, given back on close.
class TNotesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TNotesDialog(QWidget* owner = nullptr);
    ~TNotesDialog() override;

    Answer Ask(const Question& question);

    QPlainTextEdit* MemoNotes;
    TPictureButton* SbtnOk;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tolvex
