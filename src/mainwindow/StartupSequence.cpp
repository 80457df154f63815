#include "mainwindow/StartupSequence.h"

#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/StoredFile.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "mainwindow/common/MsgUserButtons.h"
#include "mainwindow/joblist/JobList.h"
#include "mainwindow/panel/MainPanelLayout.h"
#include "base/Operator.h"
#include "base/StartVars.h"
#include "base/TextHelpers.h"
#include "cam/CamFileSections.h"
#include "cam/CamStartSeam.h"
#include "cam/JobSetValues.h"
#include "comm/link/ComStats.h"
#include "machine/checks/ComTimingTest.h"
#include "machine/checks/CtrlInputCheck.h"
#include "comm/units/HwList.h"
#include "comm/checks/IpolIdCheck.h"
#include "comm/units/LinkStart.h"
#include "comm/link/LinkState.h"
#include "config/CfgProbes.h"
#include "config/CfgText.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/GlobDefaults.h"
#include "config/RefPoints.h"
#include "config/StyleStep.h"
#include "config/UnitAddress.h"
#include "job/program/GcodeCfg.h"
#include "lang/LanguageSeam.h"
#include "base/MsgTable.h"
#include "machine/homing/Homing.h"
#include "machine/io/InputStability.h"
#include "machine/io/IpOutputs.h"
#include "machine/MachineStartSeam.h"
#include "lang/NamedTexts.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "config/records/OutputSettings.h"
#include "machine/moves/PositionReadback.h"
#include "machine/moves/PositionView.h"
#include "machine/session/RunState.h"
#include "machine/Positions.h"
#include "machine/sequences/UnitSetUp.h"
#include "machine/io/UnitCapabilities.h"
#include "machine/moves/UnitSetup.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "config/records/PlcRecord.h"
#include "plc/runtime/PlcRuntime.h"
#include "machine/PlcSeam.h"
#include "stats/StatsRecord.h"
#include "stats/StatsSeam.h"
#include "tools/ToolMagStatus.h"
#include "tools/ToolStartSeam.h"
#include "base/DelphiDate.h"
#include "mainwindow/common/MainFormInit.h"
#include "mainwindow/window/MainFormKeys.h"
#include "mainwindow/Shutdown.h"
#include "mainwindow/supervision/VersionCheck.h"
#include "mainwindow/userpanel/UsrPanel.h"
#include "base/runstate/Diagnostics.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {

namespace {

constexpr const char* kMachineTypeUnset = "nenastaven";
constexpr const char* kDefaultCfg = "Default.cfg";

std::string Flag(bool on) { return on ? "1" : "0"; }

// A. Program data and defaults, in the order the records depend on each other.
void Preparation() {
    Log.AwaitController();
    // Until the configuration names its style, the message box wears the
    // built-in one: a message at the start is read on it. The other forms
    // are hidden until the walk after the configuration, and a walk over
    // every form costs more than the rest of the preparation together.
    if (StyleHooks().applyToMessageBox) StyleHooks().applyToMessageBox(Glob.ColourSet);
    CreateFolder(Glob.ProgDir + "Logs");
    CreateFolder(Glob.ProgDir + "Int");
    DebugMode = 0;
    LanguageServices().InitCzechLanguage();
    LanguageServices().LoadLanguage();
    InitGlobalCfg();
    ResetOutputStates();
    CamStartServices().InitTool();
    CamStartServices().InitToolType();
    CamSections().InitOps();
    InitJobList();
    InitHwList();
    InitParam();
    StatsServices().InitStatistic();
    CamStartServices().InitPresets();
    Log.CreateLog();
    CamStartServices().FileToToolType(Glob.ProgDir + "Int/TTypeDef.ytf");
}

// B. The machine type decides whether the named file is a configuration at
// all; a file without one gives way to Default.cfg of the same folder. Once
// Default.cfg has failed too there is nothing left to try: the start-up goes
// on with it rather than asking the operator for ever. Returns the file that
// stays the configuration as it was read, for the configuration reader.
// Default.cfg itself lacked its machine type: told once it was read, unless
// its reader told it damaged (which says more, and first).
bool defaultWithoutType = false;

TCfgText FindMachineType() {
    defaultWithoutType = false;
    for (;;) {
        TCfgText text = ReadCfgText(StartVars.CfgPath + StartVars.CfgName);
        // The file just read is Default.cfg, in whatever case it was named.
        const bool isDefault = UpperCaseStr(StartVars.CfgName) == UpperCaseStr(kDefaultCfg);
        std::string type = kMachineTypeUnset;
        if (text.error != 0) {
            Log.AddSysLog("Err:Machine type read FAILED (" + StartVars.CfgName + ") ErCode:" + SystemErrorText(text.error), 5125);
            if (!isDefault) ShowMsg(Msg(331), MkError, MbOk);
        } else {
            type = MachineTypeOf(text.lines);
        }
        if (type != UpperCaseStr(kMachineTypeUnset) && type != kMachineTypeUnset) return text;
        Log.AddSysLog("Err:CFG MachineType (" + StartVars.CfgPath + StartVars.CfgName + ")", 5236);
        if (isDefault) {
            defaultWithoutType = text.error == 0;
            return text;
        }
        ShowMsg(Msg(5) + "\r\n" + Msg(6) + "\r\n" + Msg(184), MkError, MbOk);
        StartVars.CfgName = kDefaultCfg;
    }
}

void ReadConfiguration(const TCfgText& text) {
    const std::string file = StartVars.CfgPath + StartVars.CfgName;
    Log.AddSysLog("Sys:Load MachineCfg=" + file);
    FileToParam(file, text);
    if (defaultWithoutType && !ReadDamagedThisRun(file)) ShowMsg(Msg(5) + "\r\n" + Msg(6), MkError, MbOk);
    // Until a set or drawing file brings its own, a job travels at the
    // configured heights, never at 0 over the material.
    SetValuesFromConfiguration();
    // A machine without Z neither homes Z nor travels on it.
    if (Glob.XYOnlyMachine) ApplyXYOnlyMachine();
    Op().Show(Display::MainCaption, MainCaption());
    if (!Glob.RVymenaNastroje.AutomatickaVymena && !Glob.InputTClamp) ToolStartServices().ClearToolCorrections();
    // Without a tool-release input the magazine's kept state is taken as it
    // stands (with the input, the link's check takes it later); one that is
    // not whole awaits the operator (ToolMagStateAwaitsOperator).
    if (Glob.RVymenaNastroje.AutomatickaVymena && !Glob.InputTClamp) ToolStartServices().TakeToolMagFiles();
    TakeRefPointSnapshotAtStart();
    Op().Show(Display::Menus, Flag(Glob.RVymenaNastroje.AutomatickaVymena) + ";" + Flag(Glob.RefoffsetsUse > 0) + ";" +
                                Flag(Glob.InputTClamp));
}

// C. The link, the controller's identity and what depends on it.
void Connect() {
    HomingRunning = false;
    StartLink();
    Log.AddSysLog("Sys:COM YKC test Start");
    // The units' versions decide their speed caps and the features the
    // configuration may use; the configuration dialog shows the same poll.
    PollUnitIdentities();
    Log.AddSysLog("Sys:COM YKC test End");
    if (Glob.ComTestSet && LinkOpen) RunComTimingTest();
    Op().Show(Display::ColSetToEdit, "");
    Log.SetSysLogSize(Glob.MaxSysLogCount);
    Log.SetPlcLogSize(Glob.MaxPlcLogCount);
    Log.SetComLogSize(Glob.MaxComLogCount);
    // The packet buffer is made for the largest PackLen once; nothing to size.
    // Without a link the read could only fail and leave Halted set.
    if (LinkOpen && ReadStatusIp1()) PrevStatusIp1 = StatusIp1;
    Log.LoadSysLog();
    Log.LoadPlcLog();
    CamStartServices().FileToPresets();
    StatsServices().ReadStatistic(StatisticsFile());
    LoadGcodeCfg();
    InitTolvUsrPanel();
    if (Glob.XYOnlyMachine) MachineStartServices().ClearMeasuredZ();
    if (!LinkOpen) Log.AddSysLog("Err:Init COM", 1216);
    Log.AddSysLog("Sys:Init COM End");
    RunUseGL = Glob.UseGL != 0;
    if (!LinkOpen) ShowCommCauses();
}

// D.3-5: every unit is read for unstable inputs; an absent unit passes.
void InputStabilityTest() {
    bool allPassed = false;
    if (Glob.OnStartInputTest) {
        Log.AddSysLog("Sys:Inputs stability test Start");
        allPassed = true;
        for (char address : {Glob.IpAdr, Glob.Ip2Adr, Glob.Ip3Adr, Glob.DIo1Adr, Glob.DIo2Adr, Glob.DIo3Adr,
                             Glob.IndepZPosAdr, Glob.AIo1Adr, Glob.AIo2Adr, Glob.AIo3Adr})
            if (!UnitAbsent(address) && !CheckAllInputs(address)) allPassed = false;
    }
    InputStabOk = Glob.RequireInputStabOk ? allPassed : true;
    if (!Glob.OnStartInputTest) return;
    if (InputStabOk)
        Log.AddSysLog("Sys:Input stability test OK");
    else
        Log.AddSysLog("Err:Input stability test FAILED", 6169);
    Log.AddSysLog("Sys:Input stability test End");
}

// D. Statistics and the checks of a controller that belongs to this configuration.
void ControllerChecks() {
    ++Rstatistic.StartCnt;
    Rstatistic.StartTime = static_cast<double>(NowStamp());
    if (LinkOpen) CheckIpolId();
    if (LinkOpen && IpolIdOk) {
        CheckProgramVersionInController();
        const bool wheelLeft = SetUpHandWheelAtStart();
        InputStabilityTest();
        // What a restored link repeats (SetUpUnitsAgain).
        SetUpUnits(wheelLeft);
    }
    Log.AddSysLog("Sys:Init COM End");
}

// E. The view, the last state and the PLC.
void ViewAndPlc() {
    if (Glob.UseGL) Op().Show(Display::InitView, "");
    MachineStartServices().LoadLastState();
    PlcInit();
    PlcEventRunning = false;
    ComStats.MaxLinkLoad = 1200.0L;
    InitLayout();
}

// F. PLC event 0, repeated while it fails and the operator asks for it.
void RunStartEvent() {
    for (;;) {
        Log.AddPlcLog("-----[" + ShortDateText() + "]-----");
        Log.AddPlcLog("Plc:Tolvex SwPlcCfg File v1.1 (" + RPlc.PlcCfgName + ")");
        if (RunPlcEvent(0) || !RPlc.Use) return;
        const TPlcEventProps props = PlcEventProps(0);
        if (props.Retry) {
            StatsServices().SetStateStartupError();
            switch (ChoiceAfterFailedEvent(0, StrOutIntTolvStart)) {
                case OutRetryChoice::End:
                    CloseMainWindow();
                    return;
                case OutRetryChoice::Ignore:
                    StatsServices().SetStateReady();
                    return;
                case OutRetryChoice::Retry:
                    continue;
            }
        }
        if (props.Quit) CloseMainWindow();
        return;
    }
}

// G. The operator's choices in the checks' own dialogs end the repetition.
void ControlInputsAndSpindle() {
    if (LinkOpen) {
        while (!CheckCtrlInputs()) {
        }
        while (!ToolStartServices().CheckSpindleStatus()) {
        }
    }
    int tool = 0;
    DynCorrOk = ToolStartServices().CheckDynCorrections(tool);
    if (!DynCorrOk)
        Log.AddSysLog("Err:Dyn. correction of T" + std::to_string(tool) + " is not measured", 5237);
    else
        Log.AddSysLog("Sys:Check Dyn. corrections OK");
    if (OutputSettings.AxisDisableAlter != 4) SetMCoverOn();
}

// H. Hand-over to the end of the start-up and the idle window.
void HandOver() {
    UsrBtnBusy = false;
    Op().Show(Display::WarningTimer, "500");
    FormResize();
    StatsServices().UpdateToolInSpindleTag();
    UiMode = UiIdle;
    Op().Show(Display::SplashHide, "");
    StartupDone = true;
    InitMainPanel();
}

}  // namespace

void MainFormShow() {
    if (StartupDone) return;
    Preparation();
    ReadConfiguration(FindMachineType());
    Connect();
    ControllerChecks();
    ViewAndPlc();
    RunStartEvent();
    // The start event's stop closed the program (its shut-down ran, the
    // link is closed): nothing of the start-up goes on, no output comes on.
    if (MainClosing) return;
    ControlInputsAndSpindle();
    HandOver();
}

void ShowCommCauses() {
    Question q;
    q.dialog = CommCausesDialogName;
    std::string memo = Msg(98);
    q.items.push_back(Msg(98));
    for (int n = 99; n <= 107; ++n) {
        q.items.push_back(Msg(n));
        memo += "\r\n" + Msg(n);
    }
    q.text = Msg(31) + "\r\n" + memo;
    q.value = Msg(31);
    q.safeResult = MrOk;
    Op().Ask(q);
}

}  // namespace tolvex
