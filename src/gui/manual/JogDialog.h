#pragma once
#include <array>

#include <QDialog>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// "JOG": Ip1's axes from buttons and keys, the feed and spindle sliders,
// the output switches, simple probing, the go-to and the set-reference
// buttons. The logic is manual/JogPanel.h; the form shows JogView.
class TJogDialog : public QDialog {
    Q_OBJECT
public:
    explicit TJogDialog(QWidget* owner = nullptr);
    ~TJogDialog() override;

    Answer Ask(const Question& question);

    // +X, -X, +Y, -Y, +Z, -Z, +A, -A (captions LabXplus ..).
    std::array<TPictureButton*, 8> jogButtons{};
    TPictureButton* ImgStop;
    // krok, 0.01, 0.1, 1, 10, kont (LabStep1 .. labStep6).
    std::array<TPictureButton*, 6> stepButtons{};
    TPictureButton* SbtnChlaz;  // LabChlaz
    TPictureButton* SbtnBlow;   // LabBlow
    TPictureButton* SbtnLaser;  // Lablaser
    TPictureButton* SbtnSpin;   // LabSpin
    TPictureButton* SbtnProbe;
    QSlider* TrbFeedOver;
    QSlider* TrbSpindleOver;
    QLabel* LabJogFeedSpd;
    QLabel* LabJogFeedUnits;
    TPictureButton* LabJogFeedSet;
    QLabel* LabJogSpindleSpd;
    QLabel* LabJogSpindleLetter;
    TPictureButton* LabJogSpindleSet;
    std::array<QLabel*, 4> positions{};          // JogPosX .. JogPosA
    std::array<TPictureButton*, 4> refButtons{};  // SBtnJogSetRefBodX ..
    TPictureButton* SbtnJogCoordSet;  // LabJogCoordSet
    std::array<QWidget*, 3> outputHeadings{};     // CHLAZENÍ, OFUK, LASER
    QTimer* Timer;

    // Public so that a test can fire a tick without waiting.
    void TimerTimer();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildOutputs();
    void BuildFeed();
    void BuildSpindle();
    void BuildPositions();
    void BuildBackPanels();
    void Refresh();
    void Picture(TPictureButton* button, bool down, const char* normal, const char* pressed);
    // After a handler that may have moved: a close that waited for the move.
    void CloseIfWaiting();

    int closeResult_ = 0;
};

}  // namespace tolvex
