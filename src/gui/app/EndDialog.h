#pragma once
#include <QDialog>
#include <QLabel>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// Asked on closing with a drawing loaded: 6 save, 2 do not save, 4 keep running.
class TEndDialog : public QDialog {
    Q_OBJECT
public:
    explicit TEndDialog(QWidget* owner = nullptr);
    ~TEndDialog() override;

    Answer Ask(const Question& question);

    QLabel* LabInfo;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;
    TPictureButton* SbtnReturn;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tolvex
