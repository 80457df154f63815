#pragma once
#include <array>

#include <QDialog>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// "Poloha referenčního bodu ": the reference point and measuring point
// columns, the jog keys and steps, the feed, the go-to, the measurement
// (or the probe dialog) and the jog panel. The logic is
// manual/RefPointDialog.h; the form shows RefDlg and RefDialogView.
class TRefBodDialog : public QDialog {
    Q_OBJECT
public:
    explicit TRefBodDialog(QWidget* owner = nullptr);
    ~TRefBodDialog() override;

    Answer Ask(const Question& question);

    // LbRefX .. LbRefA, LbMerX .. LbMerA.
    std::array<std::array<QLabel*, 4>, 2> cells{};
    QLabel* LbTnum;
    QLabel* LabTStatus;
    TPictureButton* SBtnRefBodAktive;
    TPictureButton* SbtnmereniAktive;
    std::array<TPictureButton*, 8> jogButtons{};   // "+X" .. "-A"
    TPictureButton* ImgStop;
    std::array<TPictureButton*, 6> stepButtons{};  // "1 krok" .. "Kont."
    QSlider* TrBFeedOver;
    QLabel* LabFeed;
    QLabel* LabFeedUnits;
    TPictureButton* SBtnNaPolohu;
    TPictureButton* SBtnMereni;
    TPictureButton* SBtnJog;
    TPictureButton* SBtnTerminal;     // "Mpg"
    TPictureButton* SbtnCoordDrill;   // "Souřadnicové vrtání"
    TPictureButton* SbtnAtCControl;   // "Vyměnit"
    TPictureButton* SBtnOK;
    TPictureButton* SBtnCancel;
    QTimer* Timer;

    // Public so that a test can fire a tick without waiting.
    void TimerTimer();

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void BuildCoordinates();
    void BuildJogKeys();
    void BuildStepAndFeed();
    void BuildActionButtons();
    void BuildBackPanels();
    void RegisterWithOperator();
    void Refresh();
    void Start(int action);
};

}  // namespace tolvex
