#pragma once
#include <array>
#include <vector>

#include <QDialog>
#include <QLabel>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// "Nastavení Ref. Bodu": one axis of the reference point from a machine
// position, corrected by the tool's radius (X, Y) or a pad (Z). The logic is
// manual/RefAxisDialog.h; the form shows RefAxisDlg.
class TMpgRefBodSet : public QDialog {
    Q_OBJECT
public:
    explicit TMpgRefBodSet(QWidget* owner = nullptr);
    ~TMpgRefBodSet() override;

    Answer Ask(const Question& question);

    QLabel* MpgSetRefBodAxis;
    QLabel* MpgPos;
    QLabel* AktRefBod;
    QLabel* NewRefBod;
    // The axis letter, the three values and their units on the display panels.
    std::vector<QLabel*> positionValues;
    QWidget* PanelXY;
    QWidget* PanelZ;
    QLabel* ToolDia;
    QLabel* ToolHeight;
    QLabel* LabPosErrorXY;
    // left, right, up, down, centre
    std::array<TPictureButton*, 5> sides{};
    std::array<QLabel*, 4> workpieces{};  // ImgWpLt, ImgWpRt, ImgWpUp, ImgWpDn
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
};

}  // namespace tolvex
