#pragma once
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// Where a loaded drawing's local 0,0 lies: the file's own or its bottom-left
// corner; asked as "TDxfInputDialog" by the drawing loader.
class TDxfInputDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDxfInputDialog(QWidget* owner = nullptr);
    ~TDxfInputDialog() override;

    Answer Ask(const Question& question);

    QGroupBox* GrBoxLocRefZero;
    TPictureButton* Btn00;
    TPictureButton* BtnBottomLeft;
    // Kept below the visible area and disabled: they always give XY and no
    // rapid plane.
    QGroupBox* RGroupPlane;
    QButtonGroup* PlaneItems;
    QCheckBox* ChBoxGlobPlaneRapid;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowSelection();

    int selection_ = 1;
};

}  // namespace tolvex
