#pragma once
#include <QDialog>
#include <QPlainTextEdit>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The program lines the G-code reader skipped, shown after a read.
class TFormIgnore : public QDialog {
    Q_OBJECT
public:
    explicit TFormIgnore(QWidget* owner = nullptr);
    ~TFormIgnore() override;

    // The lines come in the question's items.
    Answer Ask(const Question& question);

    QPlainTextEdit* MemoIgnore;
    TPictureButton* SbtnOk;
};

}  // namespace tolvex
