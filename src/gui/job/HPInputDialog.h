#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "job/readers/HpglImportDialog.h"

namespace tolvex {

// The HPGL import options: where the drawing's local 0,0 lies and the plotter
// steps per mm; asked as "THPInputDialog" before a load from the menu.
class THPInputDialog : public QDialog {
    Q_OBJECT
public:
    explicit THPInputDialog(QWidget* owner = nullptr);
    ~THPInputDialog() override;

    Answer Ask(const Question& question);

    QWidget* HPinPanelWCS;
    QLabel* Lab00;
    QRadioButton* ZachovatPolohu;
    QRadioButton* BottomLeft;
    QWidget* HPinPanelGear;
    QLabel* LabScale;
    QLineEdit* EditXscale;
    QLineEdit* EditYscale;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    HpInputFields Fields() const;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace tolvex
