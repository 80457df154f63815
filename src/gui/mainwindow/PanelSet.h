#pragma once
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <array>
#include <string>
#include <vector>

#include "gui/kit/PictureButton.h"
#include "mainwindow/panel/MainPanelLayout.h"
#include "mainwindow/panel/MainPanelView.h"
#include "gui/mainwindow/userpanel/UsrPanelButtons.h"

namespace tolvex {

// The main window's settings panel: the nine boxes the configuration shows
// (reference point, extents, homing state, file buttons, cycle counter,
// overrides, cycle start, interrupt lamp), placed by the core's layout. It
// shows what the core keeps in MainPanelView and MainPanelLayout when the
// main window passes on the display "TMainForm.PanelSet", and the labels the
// machine core writes (RefStatX .., RefDistX ..).
class TPanelSet : public QFrame {
    Q_OBJECT
public:
    explicit TPanelSet(QWidget* parent = nullptr);
    ~TPanelSet() override;

    std::array<QGroupBox*, MainPanelBoxCount> boxes{};
    std::array<TPictureButton*, PanelButtonCount> buttons{};
    std::array<QLabel*, 8> refBodLabels{};  // LbRefBodLocX..A, LbRefBodGlobX..A
    QLabel* LbLocGlob;
    std::array<QLabel*, 4> minLabels{}, maxLabels{};
    std::array<QLabel*, 4> refStat{}, refDist{};
    QLabel* LbIdleFeedUnit;
    QLabel* LabIntr;
    // The overrides while no job runs, and the cycle counter.
    QLabel* LbIdlePosuvProc;
    QLabel* LbIdleOtackyProc;
    QLabel* LbIdlePosuv;
    QLabel* LbIdleOtacky;
    QProgressBar* PrgbarIdleFOver;
    QProgressBar* PrgBarIdleSover;
    QLabel* LabCycleCounter;
    QFrame* ShCycleCounter;
    TPictureButton* SbtnResetCycleCounter;
    TPictureButton* SbtnSingleBlock;
    TPictureButton* SBtnLocGlob;  // the extents in machine or work coordinates (key C)
    QLabel* LabWarning;           // the job's paths leave the travel
    QTableWidget* StringGrid1;
    // The idle user panel, in the room between the top and the bottom boxes.
    TUsrPanelBox* GrBoxTolvUsrPanel;

    // Redraws a part of the panel named by the core (PanelPartMenus ..).
    void Apply(const std::string& part);
    // The extents and reference-point labels.
    void ShowMinMax(bool showMachine);
    void ShowRefBod();
    // Places the boxes for the current layout and the panel's height.
    void PlaceBoxes();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* AddLabel(QWidget* box, const char* name, int x, int y, int w = 70);
    void BuildBoxes();
    void BuildAxisRows();
    void BuildOverrides();
    void BuildCycleCounter();
    void BuildButtons();
    void RegisterDisplays();
    void ApplyButtons();
    void ApplyLabels();
    std::vector<std::string> shown_;
};

// The input LEDs left of the view: the grid StrGridInputLed, a lamp in
// column 0 and the input's name in column 1.
class TPanelInputLed : public QFrame {
    Q_OBJECT
public:
    explicit TPanelInputLed(QWidget* parent = nullptr);
    QTableWidget* StrGridInputLed;
    // Rows and names from the layout.
    void ApplyLayout();
    // Column 0 from the lamps' states.
    void ApplyLeds();
};

}  // namespace tolvex
