#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// A new line of a user panel: button height, button count and spacing. It
// answers "TTolvUsrPanelLineDialog" (AskUsrPanelLine) with OK and the three
// texts, or Cancel.
class TTolvUsrPanelLineDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTolvUsrPanelLineDialog(QWidget* owner = nullptr);
    ~TTolvUsrPanelLineDialog() override;

    Answer Ask(const Question& question);

    QLabel* LabLineHeight;
    QLabel* LabBtnCnt;
    QLabel* LabBtnSpace;
    QLineEdit* EditLineHeight;
    QLineEdit* EditBtnCnt;
    QLineEdit* EditBtnSpace;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;
};

}  // namespace tolvex
