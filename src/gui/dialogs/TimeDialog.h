#pragma once
#include <QDialog>
#include <QTableWidget>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The real machining time per tool of the last job, in minutes, and the sum.
class TTimeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTimeDialog(QWidget* owner = nullptr);
    ~TTimeDialog() override;

    Answer Ask(const Question& question);

    QTableWidget* StrGrid;
    QTableWidget* StrGridSum;
    TPictureButton* SbtnOk;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tolvex
