#pragma once
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <functional>
#include <QProgressBar>
#include <string>
#include <vector>

#include "gui/kit/PictureButton.h"

namespace tolvex {

// The milling panel shown while a job runs: the run-control buttons (start
// and pause, one line, end, STOP), the feed and spindle override buttons,
// the run's feed and spindle labels and override bars, the tool label and
// the tool's notes. It shows what the machine core sends while the program
// runs; its handlers call the core's run-control routines.
class TPanelMill : public QFrame {
    Q_OBJECT
public:
    explicit TPanelMill(QWidget* parent = nullptr);
    ~TPanelMill() override;

    TPictureButton* SbtnStartStop;
    TPictureButton* Sbtn1krok;
    TPictureButton* SBtnKonec;
    QFrame* ShpStop;
    QLabel* LabStopBtn;
    TPictureButton* SBtnPosuvPlus;
    TPictureButton* SBtnPosuvMinus;
    TPictureButton* SbtnOtackyPlus;
    TPictureButton* SbtnOtackyMinus;
    QLabel* LbRunPosuv;
    QLabel* LbRunPosuvProc;
    QLabel* LbRunOtacky;
    QLabel* LbRunOtackyProc;
    QLabel* LabRunFeed;
    QLabel* LbRunFeedUnit;
    QLabel* LabRunFeedPct;
    QLabel* LabRunSpindle;
    QLabel* LbRunSpindleUnits;
    QLabel* LabRunSpindlePct;
    QLabel* LbRunAktPosuv;
    QLabel* LbRunAktOtacky;
    // Behind the feed's and the spindle's columns.
    QFrame* PanelFeed;
    QFrame* PanelSpindle;
    QLabel* LbTool;
    QPlainTextEdit* MemoPozn;
    QProgressBar* PrgbarRunFOver;
    QProgressBar* PrgBarRunSover;
    // The run's user panel below the notes (GrBoxTolvUsrPanelRun, hidden
    // without lines), then the program-text strip. The on-line box frames
    // all that lies above the strip, the user panel included, so the strip
    // takes the room its height leaves (StripTop without the user panel).
    QGroupBox* GrBoxOnLine;
    class TUsrRunPanelBox* GrBoxTolvUsrPanelRun;
    class TGcodeStripView* ImgGcode;
    static constexpr int StripTop = 416;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildRunButtons();
    void BuildOverrideButtons();
    void BuildRunDisplays();
    void ConnectButtons();
    void RegisterDisplays();
    QLabel* AddLabel(const char* name, int x, int y, int w = 100);
    void Show(const std::string& target, std::function<void(const std::string&)> handler);
    std::vector<std::string> targets_;
};

// An override bar's range from its display ("lo..hi", the analog input's
// table ends); a text that does not read leaves the bar as it is.
void ShowBarRange(QProgressBar* bar, const std::string& text);

}  // namespace tolvex
