#include "mainwindow/Shutdown.h"

#include <string>

#include "base/AppState.h"
#include "base/DelphiDate.h"
#include "base/Log.h"
#include "base/StoredFile.h"
#include "dialogs/SmallDialogs.h"
#include "base/StartVars.h"
#include "base/TextHelpers.h"
#include "cam/CamStartSeam.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/link/Transports.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/text/FontSlots.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "machine/moves/ABrake.h"
#include "machine/MachineFlags.h"
#include "machine/MachineStartSeam.h"
#include "lang/NamedTexts.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/OutputStates.h"
#include "platform/FileOps.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/StatsRecord.h"
#include "stats/StatsSeam.h"
#include "tools/ToolMagStatus.h"
#include "tools/ToolStartSeam.h"
#include "base/Operator.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/common/RunUseGL.h"
#include "mainwindow/common/StatisticsFile.h"
#include "mainwindow/jobfiles/JobSaves.h"
#include "mainwindow/plasma/PlasmaConfigKeep.h"
#include "mainwindow/supervision/ToolReleaseTick.h"

namespace tolvex {
namespace {

// A failed event 1 is offered again as long as the operator asks; it never
// stops the shut-down.
void RunEndEvent() {
    while (!RunPlcEvent(1) && RPlc.Use && ChoiceAfterFailedEvent(1, StrOutIntTolvEnd) == OutRetryChoice::Retry) {
    }
}

void FreeLists() {
    FreeFonts();
    DeleteAllStrings(NcLineList);
    FreeJobLists();
}

// When the old ".bak" cannot go or the copy cannot be made, the save is
// skipped: the configuration stays as the previous run left it.
bool KeepConfigBackup(const std::string& file) {
    const int error = BackupConfigFile(file);
    if (error == 0) return true;
    Log.AddSysLog("Err:MachineParam backup FAILED (" + ConfigBackupName(file) + ") ErCode:" + SystemErrorText(error),
                  5180);
    return false;
}

void SaveConfiguration() {
    Log.AddSysLog("Sys:MachineParam AutoSaveProgEnd");
    const std::string file = StartVars.CfgPath + StartVars.CfgName;
    // Written back unasked, a file read damaged would read whole at the next
    // start: the operator mends it from its backup or saves it in the dialog.
    const bool damaged = ReadDamagedThisRun(file);
    if (damaged)
        Log.AddSysLog("Err:MachineParam AutoSaveProgEnd skipped (" + file + "), the file was read damaged", 5180);
    else if (!KeepConfigBackup(file))
        return;
    RestorePlasmaConfig();
    if (!damaged) ParamToFile(file);
    CamStartServices().PresetsToFile();
    SaveGcodeCfg();
}

}  // namespace

bool MainFormClose() {
    if (MainClosing) return true;
    if (DrawingList.Head) {
        const int answer = AskSaveOnExit();
        if (answer == EndBack) return false;
        if (answer == EndSave) Save2DMnuClick();
    }
    MainClosing = true;
    StopTimers();
    Op().Show(Display::PollTimer, "0");
    FreeLists();
    // A state the start did not take in is not the magazine's: the stored
    // files stay for the next start to check again.
    const bool magazineKept = Glob.InputTClamp || Glob.RVymenaNastroje.AutomatickaVymena;
    if (magazineKept && !ToolMagStateTaken)
        Log.AddSysLog("Sys:ToolMag state not taken in, stored files kept");
    else if (Glob.InputTClamp && LinkOpen)
        ToolStartServices().SaveToolMagStatus();
    else if (!Glob.InputTClamp && Glob.RVymenaNastroje.AutomatickaVymena)
        ToolStartServices().KeepToolMagFiles();
    if (ABrakeWired && OutputStates.ABrakeEngaged) ABrakeRelease();
    std::string rest;
    if (ComReadLine(100, rest)) Log.AddSysLog("Sys:ComBuff" + rest);
    CtrlBtnDisab();
    RunEndEvent();
    if (Glob.Pmon.Use) MachineStartServices().PmonStop();
    if (Glob.UseMpg) {
        Log.AddSysLog("Sys:Mpg Y&");
        SendCommand(std::string(1, Glob.IpAdr) + "Y&");
    }
    MachineStartServices().SaveLastState();
    LinkOpen = false;
    Log.SaveComLog(Glob.ProgDir + "Logs/Last-" + FileNamePart(Glob.ControllerId) + ".log");
    ComDisconnect();
    if (Glob.AutoSaveCfgProgEnd) SaveConfiguration();
    if (RunUseGL) {
        Op().Show(Display::CloseView, "");
        Log.AddSysLog("Sys:OpenGL Stop");
    }
    Log.AddSysLog("Sys:End Tolvex");
    Log.SaveSysLog(true);
    Log.SavePlcLog(true);
    // Running times are kept as start minus end, like every total of the record.
    Rstatistic.RunTime += Rstatistic.StartTime - static_cast<double>(NowStamp());
    StatsServices().SaveStatistic(StatisticsFile());
    return true;
}

// Once the shut-down has run, a window still open (a close that did not
// take) is closed again, never left with nothing to end it.
void CloseMainWindow() {
    if (MainClosing || MainFormClose()) Op().Show(Display::MainClose, "");
}

}  // namespace tolvex
