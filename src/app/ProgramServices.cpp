#include "app/ProgramServices.h"


#include "app/MainWindowControls.h"
#include "app/MsgUserButtons.h"
#include "app/Operator.h"
#include "cam/CamStartSeam.h"
#include "comm/HwReports.h"
#include "machine/HomingIndepZ.h"
#include "machine/IndepZCalibrate.h"
#include "machine/IndepZControl.h"
#include "machine/LastState.h"
#include "lang/LanguageSeam.h"
#include "machine/MachineStartSeam.h"
#include "machine/MonitorHooks.h"
#include "machine/MotionSequences.h"
#include "machine/PositionMonitor.h"
#include "machine/PositionReadback.h"
#include "machine/PointMoveSeam.h"
#include "machine/SpindleControl.h"
#include "machine/SpindleSeam.h"
#include "plc/PlcRuntime.h"
#include "plc/PlcSeam.h"
#include "stats/IndepZSampling.h"
#include "stats/StatsSeam.h"
#include "tools/ToolStartSeam.h"
#include "ui/main/JobViewPaths.h"
#include "ui/main/MainWindowSteps.h"

namespace tolvex {
namespace {

// The message box's user buttons disable and restore the main window's
// control buttons through its steps.
void InstallUserButtonSteps() {
    TUserButtonServices& s = UserButtonServices();
    s.ctrlBtnSaveAndDisable = [] { WindowStep(CtrlBtnSaveTarget); };
    s.ctrlBtnRestore = [] { WindowStep(CtrlBtnRestoreTarget); };
}

}  // namespace

// Every seam of the program and what fills it. A stand-in is replaced here,
// by installing the real service in its place, never by editing its body.
//
//   seam                                   filled by
//   operator (app/Operator.h)              the caller's: the Qt forms in the program
//   packet busy polls (comm/Packets.h)     PollPositionIp1..3 of the machine core
//   message box user buttons               the main window's control buttons
//     (app/MsgUserButtons.h)                 (window steps, ui/main/MainWindowSteps.h)
//   PLC events (plc/PlcSeam.h)             the PLC runtime (plc/PlcRuntime.h)
//   PLC debugger (plc/PlcDebugHooks.h)     do-nothing until the debugger window exists
//   spindle control (machine/SpindleSeam.h)  the spindle control (machine/SpindleControl.h)
//   point move (machine/PointMoveSeam.h)   stand-in (MoveToTarget) until the motion sequences
//   homing's independent Z set-up and     IndepZInit and IndepZCalibrate of the height control
//     calibration (machine/HomingIndepZ.h)
//   monitors (machine/MonitorHooks.h)      stand-ins until the speed and position monitors
//   a job's main-window calls             logging stand-in until the main window installs
//     (machine/JobWindow.h)                  its own (InstallJobWindow)
//   hot-plug reports (comm/HwReports.h)    nothing until the analog units' set-up (InitAio)
//                                            and the main panel (InitMainPanel) exist
//   tool queries (tools/ToolQueries.h)     stand-in tables until the tool area
//   statistics errors (stats/ErrorSink.h)  default (nothing kept) until the statistics
//   independent-Z samples                  default (nothing kept) until the statistics
//     (stats/IndepZSampling.h)
//   main window switches                   stand-in (keeps the states) until the main window
//     (app/MainWindowControls.h)
//   log viewer (app/LogViewerHook.h)       hidden until the viewer form exists
//   view paths (job/ViewPaths.h)           the job view's path arrays (ui/main/JobViewPaths.h)
//   text layout (job/Entities.h, ExplodeTextHandler)  the stroke fonts, set by the font
//                                            step of the main window's creation
//   start-up and shut-down seams:          stand-ins that log each call, until their areas:
//     statistics file, state line            stats/StatsSeam.h
//     ClearMeasuredZ                         machine/MachineStartSeam.h (its last-state, MU/MD
//                                            and position monitor members are the real ones)
//     corrections, spindle check, magazine   tools/ToolStartSeam.h
//     tool layers and types, presets, sets   cam/CamStartSeam.h
//     built-in texts, language file          lang/LanguageSeam.h
//   clock, wall clock, USB (platform/)     the real ones; tests replace them
void InstallProgramServices(Operator& op) {
    InstallOperator(&op);
    InstallMachinePositionPolls();
    InstallUserButtonSteps();
    InstallPlcRuntime();
    InstallSpindleControl();
    InstallPointMove(PointMoveSequence);
    InstallHomingIndepZServices({IndepZInit, IndepZCalibrate});
    InstallMonitors();
    InstallMachineStartServices({.LoadLastState = LoadLastState,
                                 .SaveLastState = SaveLastState,
                                 .SendMU = [] { SendMU(); },
                                 .SendMD = [] { SendMD(); },
                                 .PmonStart = PmonStart,
                                 .PmonStop = PmonStop});
    InstallViewPathSink(&JobViewPaths());
    InstallHwReportHooks({});
}

void ResetProgramServices() {
    InstallOperator(nullptr);
    RemoveMachinePositionPolls();
    ResetUserButtonServices();
    InstallPlcEventRunner(nullptr);
    InstallSpindleService({});
    InstallPointMove({});
    InstallHomingIndepZServices({});
    InstallMonitorHooks({});
    InstallViewPathSink(nullptr);
    InstallHwReportHooks({});
    InstallIndepZSampler({});
    InstallMainWindowControls(nullptr);
    InstallStatsServices({});
    InstallMachineStartServices({});
    InstallToolStartServices({});
    InstallCamStartServices({});
    InstallLanguageServices({});
}

}  // namespace tolvex
