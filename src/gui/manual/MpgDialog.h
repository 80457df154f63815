#pragma once
#include <array>
#include <string>
#include <vector>

#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "gui/kit/PictureButton.h"

namespace tolvex {

// "MPG": the hand-wheel mode's screen, shown (not modally) while the mode
// runs. The logic is manual/MpgPanel.h; the form shows MpgView.
class TMpg : public QDialog {
    Q_OBJECT
public:
    explicit TMpg(QWidget* owner = nullptr);
    ~TMpg() override;

    std::array<QLabel*, 4> positions{};           // MpgPosX .. MpgPosA
    std::array<TPictureButton*, 4> refButtons{};  // ImgRefX, ImgRefY, ImgrefZ, ImgRefA
    TPictureButton* SbtnMpgCoordSet;  // LabMpgCoordSet
    QLabel* MpgSpinSpd;
    QLabel* AxisSwitch;
    QLabel* StepSwitch;
    TPictureButton* SbtnSpin;   // LabSpin
    TPictureButton* SbtnChlaz;  // LabChlaz
    TPictureButton* SbtnBlow;   // LabBlow
    TPictureButton* Sbtnlaser;  // Lablaser
    std::array<QWidget*, 3> outputHeadings{};
    QWidget* StopLed;
    QTimer* Timer1;

    void Refresh();
    // Esc closes the panel as its close box does: the mode ends.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Picture(TPictureButton* button, bool down);
    void TakeTargets(bool take);
    std::vector<std::string> targets_;
};

}  // namespace tolvex
