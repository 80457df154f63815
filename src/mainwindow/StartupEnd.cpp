/*
 * Ends the start-up on a timer tick, working from the shared Glob and StartVars. Without a link it
 * only starts the polling and marks the start as done. With one it reads the position, settles
 * homing, loads the command line's files and enables the buttons last. The poll timer stays
 * unarmed here until the loading is over.
 */
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "base/StartVars.h"
#include "base/TextHelpers.h"
#include "cam/CamStartSeam.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "machine/MachineStartSeam.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/moves/PositionView.h"
#include "machine/Positions.h"
#include "mainwindow/StartupSequence.h"
#include "mainwindow/window/HomingQuestion.h"
#include "mainwindow/jobfiles/JobLoads.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/panel/MainPanelLayout.h"
#include "mainwindow/common/MachineLock.h"

namespace tolvex {
namespace {

void ChooseOperatorScreen() {
    if (Glob.GUItype == 1) {
        Log.AddSysLog("Sys:GUI:YLP");
        Op().Show(Display::YlpInit, "");
    } else if (Glob.GUItype == 0) {
        Log.AddSysLog("Sys:GUI:Tolvex");
    }
}

// MachineHomed takes the homing's result before the park test, so a failed homing skips the move
// to the park position; the independent Z is parked either way.
void HomeAndPark() {
    MachineStartServices().SendMU();
    MachineHomed = RunMachineReference(0);
    if (!IsIndepZParked()) ParkIndepZ();
    if (!IsAtParkPosition() && MachineHomed) MoveToParkPosition();
    MachineStartServices().SendMD();
}

// The milling set always comes from the TOOL folder of the program; the
// folder named on the command line shows only in the log line.
void LoadCommandLineFiles() {
    const TStartVars& v = StartVars;
    if (!v.SetName.empty()) {
        CamStartServices().BtnOtevritSetClick(Glob.ProgDir + "TOOL/" + v.SetName);
        Log.AddSysLog("Sys:Set Load=" + v.SetPath + v.SetName);
    }
    if (v.JobName.empty()) {
        // With no job to judge, the lock's flags for tools, layers and clamps are set to passing.
        LockNoJob();
        return;
    }
    const std::string path = v.JobPath + v.JobName;
    // Only the name is searched, so a dot in a folder is no extension: "part.v2.nc" gives ".NC",
    // and a name without a dot goes to the 2D loader.
    const auto dot = v.JobName.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : UpperCaseStr(v.JobName.substr(dot));
    if (ext == ".NC") {
        Log.AddSysLog("Sys:Data3D Load=" + path);
        Load3DMnuClick(path);
    } else {
        Log.AddSysLog("Sys:Data2D Load=" + path);
        Load2DMNUClick(path);
    }
}

}  // namespace

void TimerWarningTimer() {
    // A start-up that closed the window leaves nothing to end.
    if (MainClosing) return;
    ChooseOperatorScreen();
    if (!LinkOpen) {
        Op().Show(Display::WarningTimer, "0");
        InitEndDone = true;
        Op().Show(Display::PollTimer, "1");
        return;
    }
    Op().Show(Display::LogViewerHide, "");
    Op().Show(Display::WarningTimer, "0");
    ReadPositionToView(CurPosMm);
    InitMainPanel();
    // OnStartRefer homes without asking; otherwise the question needs the position read above.
    const bool home = Glob.OnStartRefer || AskHoming(HomingQuestionLines(CurPosMm, ParkTarget()));
    if (home) HomeAndPark();
    // The key switch is not watched while the files load.
    const uint8_t inputKey = Glob.InputKey;
    // At 0 PovoleniKlicem grants permission without reading the input, so the saved value must be
    // put back after the loading.
    Glob.InputKey = 0;
    LoadCommandLineFiles();
    Glob.InputKey = inputKey;
    Op().Show(Display::PollTimer, "1");
    if (Glob.InputTClamp) Op().Show(Display::ToolReleaseTimer, "1");
    InitEndDone = true;
    BtnEnab();
    Log.AddSysLog("Sys:System init End");
}

}  // namespace tolvex
