#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// One user button: caption, icon, value and function. It answers
// "TTolvUsrPanelBtnCfgDialog" (AskUsrPanelBtnCfg) and stores the button on OK.
class TTolvUsrPanelBtnCfgDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTolvUsrPanelBtnCfgDialog(QWidget* owner = nullptr);
    ~TTolvUsrPanelBtnCfgDialog() override;

    Answer Ask(const Question& question);

    QLabel* LabBtnCapt;
    QLabel* LabBtnIco;
    QLabel* LabBtnVal;
    QLabel* LabBtnFunc;
    QLineEdit* EditBtnCapt;
    QLineEdit* EditBtnIco;
    QLineEdit* EditBtnVal;
    QListWidget* LBoxUsrFunc;
    QLabel* ImageBtnIco;
    TPictureButton* BitBtnPick2DDir;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    // The icon's picture, cleared when the file is not there.
    void ShowIcon();
};

}  // namespace tolvex
