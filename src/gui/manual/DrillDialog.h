#pragma once
#include <array>

#include <QDialog>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// "Souřadnicové vrtání": one hole at the current position by a drilling
// cycle, with the jog pad, the feed and spindle sliders, the go-to and the
// set-reference buttons. The logic is manual/DrillPanel.h; the form shows
// DrillView.
class TDrillDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDrillDialog(QWidget* owner = nullptr);
    ~TDrillDialog() override;

    Answer Ask(const Question& question);

    std::array<TPictureButton*, 8> jogButtons{};   // LabXplus .. LabAminus
    TPictureButton* ImgStop;
    std::array<TPictureButton*, 6> stepButtons{};  // SbtnDrillStep1 .. SbtnDrillStep6
    std::array<TPictureButton*, 4> cycleButtons{}; // ImgDrill1 .. ImgDrill4
    TPictureButton* ImgDrillStart;
    TPictureButton* SbtnSpin;                      // LabSpin
    QSlider* TrbFeedOver;
    QSlider* TrbSpindleOver;
    QLabel* LabDrillFeedSpd;
    QLabel* LabDrillFeedUnits;
    TPictureButton* LabDrillFeedSet;
    QLabel* LabDrillSpindleSpd;
    QLabel* LabDrillSpindleLetter;
    TPictureButton* LabDrillSpindleSet;
    std::array<QLabel*, 4> positions{};            // DrillPosX .. DrillPosA
    std::array<QLabel*, 4> letters{};              // LabDrillXChar .. LabDrillAChar
    std::array<TPictureButton*, 4> refButtons{};   // SBtnDrillSetRefBodX ..
    TPictureButton* SbtnDrillCoordSet;  // LabDrillCoordSet
    std::array<QLabel*, 4> statusLabels{};         // LabStatbarDrillType .. LabStatbarDrillEndHeight
    QTimer* Timer;

    void TimerTimer();
    void done(int result) override;
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildKeysAndCycles();
    void BuildFeed();
    void BuildSpindle();
    void BuildPositions();
    void BuildBackPanels();
    void Picture(TPictureButton* button, bool down, const QString& normal, const QString& pressed);
    void TakeTargets(bool take);
    // After a handler that may have moved: a close that waited for the move.
    void CloseIfWaiting();

    int closeResult_ = 0;
};

}  // namespace tolvex
