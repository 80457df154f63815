#pragma once
#include <array>

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// "Automatická sonda": the probe cycles' selection and start, simple
// probing from the jog keys and buttons, the go-to with the probe armed,
// the probe's lamps and the characteristic's measurement. The logic is
// probe/ProbePanel.h; the form shows ProbeDialogView and ProbePanelView.
class TProbeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TProbeDialog(QWidget* owner = nullptr);
    ~TProbeDialog() override;

    Answer Ask(const Question& question);

    QTableWidget* StrGridprobePos;
    QFrame* ShLedProbe;
    QFrame* ShLedIR;
    QLabel* LabProbeState;
    QLabel* LabIrState;
    // +X, -X, +Y, -Y, +Z, -Z, +A, -A (SBtnProbeXPlus .. with LabXplus ..).
    std::array<TPictureButton*, 8> jogButtons{};
    TPictureButton* ImgStop;
    // krok, 0.01, 0.1, 1, 10, kont (LabStep1 .. labStep6).
    std::array<TPictureButton*, 6> stepButtons{};
    std::array<QLabel*, 4> positions{};  // ProbePosX .. ProbePosA
    TPictureButton* SBtnProbeCoordSet;  // LabProbeCoordSet
    QFrame* Shape1;
    TPictureButton* ImgProbe;
    TPictureButton* ImgProbe1;
    TPictureButton* ImgProbe3;
    TPictureButton* ImgProbe4;
    TPictureButton* SbtnProbeStart;
    QLabel* LabStatbarProbeType;
    QLabel* LabStatBarProbeOrder;
    QLabel* labStatbarProbeState;
    QTimer* Timer;
    QTimer* ProbeStateTimer;

    // Public so that a test can fire a tick without waiting.
    void TimerTimer();
    void ProbeStateTimerTimer();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPointGrid();
    void BuildLamps();
    void BuildJogPad();
    void BuildPositionDisplay();
    void BuildCycleButtons();
    void BuildStatusBar();
    void BuildStyledPanels();
    void BuildTimers();
    void RegisterWithOperator();
    void Refresh();
    void RefreshGrid();
    void Picture(TPictureButton* button, bool down, const std::string& normal, const std::string& pressed);
    // After a handler that may have moved: a close that waited for the move.
    void CloseIfWaiting();

    int closeResult_ = 0;
};

}  // namespace tolvex
