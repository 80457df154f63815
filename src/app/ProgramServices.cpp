#include "app/ProgramServices.h"

#include <string>
#include <vector>

#include "app/CoreLinks.h"
#include "app/LogViewerText.h"
#include "base/DelphiDate.h"
#include "base/ErrorSink.h"
#include "app/LanguageLoad.h"
#include "base/LogViewerHook.h"
#include "base/MainWindowControls.h"
#include "mainwindow/common/MsgUserButtons.h"
#include "base/Operator.h"
#include "cam/CamFileSections.h"
#include "cam/CamLanguageKeys.h"
#include "comm/checks/CommLanguageKeys.h"
#include "dialogs/DialogLanguageKeys.h"
#include "job/readers/JobLanguageKeys.h"
#include "machine/MachineLanguageKeys.h"
#include "manual/ManualLanguageKeys.h"
#include "plc/PlcLanguageKeys.h"
#include "stats/StatsLanguageKeys.h"
#include "tools/ToolsLanguageKeys.h"
#include "settings/style/ConfigDialogLanguageKeys.h"
#include "mainwindow/window/MainLanguageKeys.h"
#include "cam/CamStartSeam.h"
#include "cam/ToolLayers.h"
#include "cam/ToolTypes.h"
#include "cam/MillSetFile.h"
#include "cam/ToolTypeFile.h"
#include "config/Glob.h"
#include "config/StyleStep.h"
#include "comm/units/HwReports.h"
#include "comm/link/UnitCaptions.h"
#include "job/program/GcodeEditor.h"
#include "machine/homing/HomingIndepZ.h"
#include "machine/indepz/IndepZCalibrate.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/IndepZState.h"
#include "machine/io/AioSetup.h"
#include "machine/OutputStates.h"
#include "machine/session/LastState.h"
#include "lang/CzechLanguage.h"
#include "lang/FormTextKeys.h"
#include "lang/LanguageSeam.h"
#include "lang/LanguageSections.h"
#include "lang/OutRetryTexts.h"
#include "lang/StyleEntries.h"
#include "lang/StyleFile.h"
#include "machine/MachineStartSeam.h"
#include "machine/MonitorHooks.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/io/SpindleControl.h"
#include "machine/SpindleSeam.h"
#include "plc/PlcDebugHooks.h"
#include "manual/JogPanel.h"
#include "manual/RefPointDialog.h"
#include "probe/ProbeMove.h"
#include "probe/ProbePanel.h"
#include "probe/ProbeTouch.h"
#include "plc/PlcDebugView.h"
#include "plc/runtime/PlcRuntime.h"
#include "machine/PlcSeam.h"
#include "plc/PlcToolData.h"
#include "platform/Clock.h"
#include "stats/ErrorRing.h"
#include "stats/IndepZSampling.h"
#include "stats/StateTags.h"
#include "stats/StatsFile.h"
#include "stats/StatsInit.h"
#include "stats/StatsRecord.h"
#include "stats/StatsSeam.h"
#include "comm/checks/IpolIdCheck.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/SequenceServices.h"
#include "machine/sequences/ToolMeasure.h"
#include "machine/states/ActivityStates.h"
#include "machine/toolchange/CycleToolCheck.h"
#include "machine/toolchange/ToolChange.h"
#include "tools/MagazineTools.h"
#include "tools/MeasuredZ.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolMagFile.h"
#include "tools/ToolMagStatus.h"
#include "tools/ToolQueries.h"
#include "tools/ToolStartSeam.h"
#include "settings/ConfigWindowSteps.h"
#include "settings/dialog/ConfigDialogFrame.h"
#include "mainwindow/view/JobViewPaths.h"
#include "mainwindow/StartupSequence.h"
#include "mainwindow/view/ViewCamera.h"
#include "mainwindow/jobfiles/JobLoads.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/ProgramJobWindow.h"
#include "mainwindow/window/MainFormKeys.h"
#include "mainwindow/window/OneToolIndicator.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/panel/MainPanelLayout.h"
#include "mainwindow/panel/MainPanelView.h"
#include "mainwindow/plasma/PlasmaPresets.h"
#include "mainwindow/supervision/IndepZTick.h"
#include "mainwindow/common/MachineLock.h"
#include "mainwindow/supervision/SpindleCheck.h"
#include "mainwindow/interrupt/IntrDialogActions.h"
#include "mainwindow/ServiceMenus.h"
#include "mainwindow/userpanel/UsrPanel.h"
#include "mainwindow/userpanel/UsrPanelEditor.h"
#include "mainwindow/ylp/YlpServices.h"

namespace tolvex {
namespace {

// The message box's user buttons save and disable, and restore, the
// machine buttons as the main window's own activities do.
void InstallUserButtonSteps() {
    TUserButtonServices& s = UserButtonServices();
    s.ctrlBtnSaveAndDisable = [] {
        CtrlBtnSave();
        CtrlBtnDisab();
    };
    s.ctrlBtnRestore = CtrlBtnRestore;
}

// What an independent-Z sample takes of the machine and its settings, so
// that the statistics need nothing of the machine core. While the
// regulation runs, the OK and CAL flags are those its tick read and the
// multiplier's percentage is the one it sent.
TIndepZReading MachineIndepZReading() {
    const TGlob& g = Glob;
    TIndepZReading in;
    in.nowMs = GetTickCount64ms();
    in.pos = IndepZPosMm;
    in.dir = IndepZRegSentDir;
    const bool regulating = IndepZTimers.regEnabled && g.IndepZControl == 3;
    in.inCont = regulating ? IndepZTick.okInput : OutputStates.IndepZOkSeen;
    in.inCal = regulating ? IndepZTick.calInput : (IndepZCalActive ? 1 : 0);
    in.multPercent = IndepZTick.percent;
    in.torchOn = OutputStates.LaserOn[0];
    in.useMult = g.IndepZUseMult != 0;
    in.mulCmd = g.IndepZMulCmd != 0;
    in.vMax = g.IndepZVMax;
    in.regStart = g.IndepZRegStart;
    in.regMax = g.IndepZRegMax;
    in.vCal = g.IndepZVCal;
    in.plasmaPanelShown = g.MainPanelPlasmaSet != 0;
    return in;
}

// The statistics file and the record's initialisation work on the one
// record; the start-up's state-line calls are the machine's operations,
// which switch the mode and read the tool in the spindle.
void InstallStatistics() {
    InstallStatsServices({.InitStatistic = [] { InitStatistic(Rstatistic, static_cast<double>(NowStamp())); },
                          .ReadStatistic = [](const std::string& file) { ReadStatistic(Rstatistic, file); },
                          .SaveStatistic = [](const std::string& file) { SaveStatistic(Rstatistic, file); },
                          .SetStateStartupError = [] { SetStateStartupError(); },
                          .SetStateReady = [] { SetStateReady(); },
                          .UpdateToolInSpindleTag = [] { UpdateToolInSpindleTag(); }});
    InstallErrorSink(&StatsErrorRing());
    InstallIndepZSampler([] { RecordIndepZSample(Rstatistic, MachineIndepZReading()); });
}

// The built-in texts and the language file; the areas whose texts the file
// may replace take their sections' lines.
void InstallLanguage() {
    InstallLanguageServices({.InitCzechLanguage = InitCzechLanguage, .LoadLanguage = LoadLanguage});
    ClearLanguageSections();
    RegisterLanguageSection("[MainForm]", ApplyMainTextLine);
    RegisterLanguageSection("[YarvilConfigDg]", ApplyAddressCaptionLine);
    RegisterLanguageSection("[OutRetryDg]", ApplyOutRetryTextLine);
    // The forms' sections: each area's key tables and the named texts it owns.
    ClearNamedTexts();
    RegisterDialogLanguageKeys();
    RegisterCommLanguageKeys();
    RegisterCamLanguageKeys();
    RegisterJobLanguageKeys();
    RegisterMachineLanguageKeys();
    RegisterPlcLanguageKeys();
    RegisterManualLanguageKeys();
    RegisterToolsLanguageKeys();
    RegisterStatsLanguageKeys();
    RegisterMainLanguageKeys();
    RegisterConfigDialogLanguageKeys();
}

// The tool area: its queries over the magazine record with the machine's
// tool changes and cyclic check, the corrections and
// the magazine state of the start-up and the shut-down (the spindle check
// stays a stand-in), the measurement of the sequences with the probe area's
// probing move, and the state files for a replaced unit. The magazine's save
// and check set the machine core's halt flags.
void InstallTools() {
    InstallToolQueries(&TheMagazineTools());
    InstallToolChanges({.AutomaticToolChange = AutomaticToolChange,
                        .ManualToolChange = ManualToolChange,
                        .ResetLengthMeasurement = ResetLengthMeasurement,
                        .CycleToolCheck = CycleToolCheck});
    InstallToolStartServices({.ClearToolCorrections = ClearToolCorrections,
                              .CheckDynCorrections = CheckDynCorrections,
                              .CheckSpindleStatus = CheckSpindleStatus,
                              .CheckToolMagStatus = [](bool apply) {
                                  return CheckToolMagStatus(apply, MagazineStateFlags());
                              },
                              .SaveToolMagStatus = [] { SaveToolMagStatus(MagazineStateFlags()); },
                              .KeepToolMagFiles = KeepToolMagFiles,
                              .TakeToolMagFiles = TakeToolMagFiles});
    InstallSequenceServices({.measureToolLength = ToolLengthMeasurement, .probeUntilTouch = ProbeUntilTouch});
    InstallToolMagStateReader([](ToolMagState& state) {
        RToolMagStatus f1, f2, f3;
        if (!ReadToolMagFiles(f1, f2, f3)) return false;
        state.toolInSpindle = f1.AktTool < 0 ? -f1.AktTool : f1.AktTool;
        state.writeIndex = f1.WIndex;
        return true;
    });
}

// The CAM area's tool layers, tool types and milling sets, the plasma
// presets of the main window's plasma panel, the drawing file's sections
// with the operation table, the main window's job side (the loaded milling
// set's name, the plasma panel's check and preset), and the PLC's tool data
// over the tools, the tool layers and the set values.
void InstallCam() {
    InstallCamStartServices({.InitTool = InitTool,
                             .InitToolType = InitToolType,
                             .FileToToolType = FileToToolType,
                             .InitPresets = InitPresets,
                             .FileToPresets = FileToPresets,
                             .PresetsToFile = PresetsToFile,
                             .BtnOtevritSetClick = BtnOtevritSetClick});
    InstallCamSections(&TheCamSections());
    InstallJobWindow(&TheProgramJobWindow());
    InstallOneToolIndicator(true);
    InstallPlcToolData(&TheProgramPlcToolData());
}

// What the configuration dialog's OK refreshes on the main window: the
// panels' layouts, and the steps the window itself takes.
void InstallConfigDialog() {
    InstallServiceDialogs({.machineSettings = [] { return AskConfigDialog(); }});
    InstallYlpServices({.Diagnostics = [] { OpenCommunicationSettings(); }});
    InstallIntrSettingsVisit(
        [](int page, const std::vector<std::string>& disabled) { AskConfigDialog(page, disabled); });
    InstallConfigWindowSteps(
        {.InitMainPanel = InitMainPanel,
         .InitRefPtPanel = InitRefPtPanel,
         .InitTolvUsrPanel = InitTolvUsrPanel,
         .CorrectionMenu = [](bool on) { Op().Show(Display::CorrectionMenu, on ? "1" : "0"); },
         .Menus = [](const std::string& flags) { Op().Show(Display::Menus, flags); },
         .YlpDirectory = [](const std::string& folder) { Op().Show(Display::YlpDirectory, MainTexts[YlpStrDirText] + folder); },
         .ViewOnAtStart = [] { return RunUseGL; },
         .GlApplyColours = GlApplyColours,
         .FormResize = FormResize,
         .EditUsrPanel = EditUsrPanel});
}

}  // namespace

// The configured style: the style file's reader, and the walk over every
// form, which the forms show as a display target (they register it).
void InstallStyles() {
    StyleHooks().readStyleFile = [](const std::string& file, TColourSet& set) { return ReadStyleFile(file, set); };
    StyleHooks().applyToAllForms = [](const TColourSet& set) { Op().Show(Display::StyleAllForms, ColourSetToText(set)); };
    StyleHooks().applyToMessageBox = [](const TColourSet& set) {
        Op().Show(Display::StyleMessageBox, ColourSetToText(set));
    };
}

// Every seam of the program and what fills it. A stand-in is replaced here,
// by installing the real service in its place, never by editing its body.
//
//   seam                                   filled by
//   log settings, message box, unanswered  InstallCoreLinks (app/CoreLinks.h): Glob's log
//     questions' log, the link's connect     settings, ShowMsgBox, the system log and
//     reset                                  ForgetAtConnect of the machine core's flags
//   operator (base/Operator.h)              the caller's: the Qt forms in the program
//   packet busy polls (comm/link/Packets.h)     PollPositionIp1..3 of the machine core
//   message box user buttons               the main window's control buttons
//     (mainwindow/common/MsgUserButtons.h)                 (CtrlBtnSave with CtrlBtnDisab, CtrlBtnRestore,
//                                            mainwindow/panel/MachineButtonSet.h)
//   PLC events (machine/PlcSeam.h)             the PLC runtime (plc/runtime/PlcRuntime.h)
//   PLC debugger (plc/PlcDebugHooks.h)     the debugger's core (ProgramPlcDebugger,
//                                            plc/PlcDebugView.h); its window registers
//                                            what it shows while it exists
//   spindle control (machine/SpindleSeam.h)  the spindle control (machine/io/SpindleControl.h)
//   point move (machine/moves/PointMoveSeam.h)   the motion sequences' point move (PointMoveSequence)
//   homing's independent Z set-up and     IndepZInit and IndepZCalibrate of the height control
//     calibration (machine/homing/HomingIndepZ.h)
//   monitors (machine/MonitorHooks.h)      the speed and position monitors (InstallMonitors)
//   a job's main-window calls             the main window's job side (ProgramJobWindow,
//     (machine/executor/JobWindow.h)          mainwindow/ProgramJobWindow.h): the panels after the
//                                            run, the tool label and notes, the loaded milling
//                                            set's name, the plasma panel's CheckPlasmaSetPar
//                                            and PresetToLayer, the program-text strip
//                                            (mainwindow/window/GcodeStrip.h), the YLP screen's
//                                            layer strip, tool shape and layer rows
//                                            (mainwindow/ylp/YlpScreen.h)
//   the one-tool indicator (ByOneTool,    ShowOneToolIndicator (mainwindow/window/OneToolIndicator.h)
//     job/readers/DrawingFileState.h)
//   hot-plug reports (comm/units/HwReports.h)    the analog units' set-up (InitAio,
//                                            machine/io/AioSetup.h) and the main panel's
//                                            layout (InitMainPanel, mainwindow/panel/MainPanelLayout.h)
//   tool queries (tools/ToolQueries.h)     the magazine record (tools/MagazineTools.h) with the
//                                            tool changes and the cyclic check of the machine
//                                            core (machine/toolchange/, InstallToolChanges)
//   tool measurement and probing move      ToolLengthMeasurement (machine/sequences/ToolMeasure.h)
//     of the sequences                       and ProbeUntilTouch (probe/ProbeMove.h)
//     (machine/sequences/SequenceServices.h)
//   magazine state of a replaced unit      the state files (tools/ToolMagFile.h)
//     (comm/checks/IpolIdCheck.h)
//   PLC tool data (plc/PlcToolData.h)     the tools and magazine place of Glob, the tool
//                                            layers' table, the set values' rapid feed, spindle 1's
//                                            limits and the job's extents (ProgramPlcToolData)
//   drawing file's CAM sections           the CAM area's object (TheCamSections): InitOps and
//     (cam/CamFileSections.h)                the TOOLS, CAMOPLIST, TECH, PLUNGES, OUTS sections
//                                            (cam/files/)
//   statistics errors (base/ErrorSink.h)  the statistics' error ring (stats/ErrorRing.h)
//   independent-Z samples                  the statistics' sample ring (stats/IndepZSampling.h),
//     (stats/IndepZSampling.h)               fed the height control's position, direction,
//                                            OK and CAL flags and the torch by the wiring
//   end of a job's work feed               EndHeightControlAfterFeed of the height control
//     (stats/StateTags.h)                    (machine/indepz/IndepZControl.h)
//   main window switches                   the main window's core (MainFormControls,
//     (base/MainWindowControls.h)            mainwindow/panel/MainPanelView.h): the poll timer,
//                                            MenuOn/MenuOff, PanelSetOn/PanelSetOff, the labels
//   start button's lock and key checks     MachineLock and PovoleniKlicem of the supervision
//     (mainwindow/panel/MachineButtonSet.h)     (mainwindow/common/MachineLock.h)
//   log viewer (base/LogViewerHook.h)       the program's viewer (TheLogViewer,
//                                            app/LogViewerText.h), which TErrLogDialog shows
//   view paths (job/view/ViewPaths.h)           the job view's path arrays (mainwindow/view/JobViewPaths.h)
//   text layout (job/geometry/Entities.h, ExplodeTextHandler)  the stroke fonts, set by the font
//                                            step of the main window's creation
//   statistics file and the start-up's    InitStatistic, ReadStatistic, SaveStatistic on
//     state line (stats/StatsSeam.h)         Rstatistic (stats/StatsInit.h, stats/StatsFile.h);
//                                            SetStateStartupError (stats/StateTags.h),
//                                            SetStateReady and UpdateToolInSpindleTag
//                                            (machine/states/ActivityStates.h)
//   built-in texts, language file          InitCzechLanguage (lang/CzechLanguage.h) and
//     (lang/LanguageSeam.h)                  LoadLanguage (app/LanguageLoad.h); the sections
//                                            "[MainForm]" (mainwindow/common/MainTexts.h) and
//                                            "[YarvilConfigDg]" (comm/link/UnitCaptions.h)
//                                            registered (lang/LanguageSections.h); every
//                                            area's form key tables and named texts
//                                            (lang/FormTextKeys.h: dialogs, comm, cam, job,
//                                            machine, plc, manual, tools, stats, mainwindow,
//                                            settings), shown on Display::FormText, which the
//                                            forms register (gui/kit/FormTexts.h)
//   start-up and shut-down seams:          stand-ins that log each call, until their areas:
//     machine start (machine/MachineStartSeam.h)  the real last state, MU/MD, position monitor
//                                            and ClearMeasuredZ (tools/MeasuredZ.h)
//     corrections, spindle check, magazine   tools/ToolStartSeam.h: the tool area's; the
//                                            spindle check the main window's
//                                            (mainwindow/supervision/SpindleCheck.h)
//     tool types, presets, sets             cam/CamStartSeam.h: InitTool (cam/ToolLayers.h),
//                                            InitToolType (cam/ToolTypes.h), FileToToolType
//                                            (cam/ToolTypeFile.h), BtnOtevritSetClick
//                                            (cam/MillSetFile.h); InitPresets,
//                                            FileToPresets and PresetsToFile the plasma
//                                            panel's (mainwindow/plasma/PlasmaPresets.h)
//   style hooks (config/StyleStep.h)      ReadStyleFile (lang/StyleFile.h); the walk over
//                                            every form shown on Display::StyleAllForms
//                                            (lang/StyleEntries.h), which the forms register
//                                            (ApplyStyleToAllForms, gui/kit/FormStyle.h)
//   configuration dialog                   its form answers "TYarvilConfigDialog"
//     (settings/ConfigDialogFrame.h)        (AskConfigDialog, OpenMachineSettings, and the
//                                            interruption dialog's diagnostic visit,
//                                            mainwindow/interrupt/IntrDialogActions.h); the
//                                            intervals and label a stored setting sets off
//                                            (config/SettingDisplays.h) are taken by the main
//                                            window, the job view and TComStatDialog
//   what its OK refreshes on the main      InitMainPanel, InitRefPtPanel (mainwindow/panel/),
//     window (settings/ConfigApply.h)       InitTolvUsrPanel (mainwindow/userpanel/),
//                                            GlApplyColours (mainwindow/view/ViewCamera.h), the view
//                                            as the start-up found it (RunUseGL), and the
//                                            window steps CorrectionMNU and
//                                            YlpLblDirectory, and FormResize (mainwindow/window/);
//                                            its panel page's user-panel editor EditUsrPanel
//                                            (mainwindow/userpanel/UsrPanelEditor.h)
//   the YLP screen's diagnostics           the configuration dialog's communication page
//     (mainwindow/ylp/YlpServices.h)            (OpenCommunicationSettings, settings/)
//   G-code editor's reload                 the main window's Reload3D
//     (job/program/GcodeEditor.h)            (mainwindow/jobfiles/JobLoads.h)
//   manual panels' probe (manual/JogPanel.h,  ProbeTouch (probe/ProbeTouch.h) for the jog
//     manual/RefPointDialog.h)              panel's simple probing, ShowProbeDialog
//                                            (probe/ProbePanel.h) for the measurement
//   clock, wall clock, USB (platform/)     the real ones; tests replace them
void InstallProgramServices(Operator& op) {
    InstallCoreLinks();
    InstallOperator(&op);
    InstallMachinePositionPolls();
    InstallUserButtonSteps();
    InstallPlcRuntime();
    InstallPlcDebugger(&ProgramPlcDebugger());
    InstallSpindleControl();
    InstallPointMove(PointMoveSequence);
    InstallHomingIndepZServices({IndepZInit, IndepZCalibrate});
    InstallWorkFeedEnd(EndHeightControlAfterFeed);
    InstallMonitors();
    InstallStatistics();
    InstallLogViewer(&TheLogViewer());
    InstallMachineStartServices({.LoadLastState = LoadLastState,
                                 .SaveLastState = SaveLastState,
                                 .SendMU = [] { SendMU(); },
                                 .SendMD = [] { SendMD(); },
                                 .PmonStart = PmonStart,
                                 .PmonStop = PmonStop,
                                 .ClearMeasuredZ = ClearMeasuredZ});
    InstallTools();
    InstallCam();
    InstallViewPathSink(&JobViewPaths());
    InstallHwReportHooks({.initAio = [] { InitAio(); }, .initMainPanel = InitMainPanel});
    InstallMainWindowControls(&MainFormControls());
    InstallStartButtonChecks({.machineLockOpen = MachineLock, .keyAllows = PovoleniKlicem});
    InstallLanguage();
    InstallStyles();
    InstallConfigDialog();
    InstallReload3D(Reload3D);
    InstallJogProbeTouch(ProbeTouchTellingNoContact);
    InstallRefDialogProbe(ShowProbeDialog);
}

void ResetProgramServices() {
    InstallOperator(nullptr);
    RemoveMachinePositionPolls();
    ResetUserButtonServices();
    InstallPlcEventRunner(nullptr);
    InstallPlcDebugger(nullptr);
    InstallSpindleService({});
    InstallPointMove({});
    InstallHomingIndepZServices({});
    InstallMonitorHooks({});
    InstallViewPathSink(nullptr);
    InstallHwReportHooks({});
    InstallIndepZSampler({});
    InstallErrorSink(nullptr);
    InstallLogViewer(nullptr);
    TheLogViewer().Reset();
    InstallIntrSettingsVisit(nullptr);
    InstallServiceDialogs({});
    InstallYlpServices({});
    InstallWorkFeedEnd({});
    InstallMainWindowControls(nullptr);
    InstallStartButtonChecks({});
    InstallStatsServices({});
    InstallMachineStartServices({});
    InstallToolStartServices({});
    InstallToolQueries(nullptr);
    InstallToolChanges({});
    InstallSequenceServices({});
    InstallToolMagStateReader(nullptr);
    InstallCamStartServices({});
    InstallCamSections(nullptr);
    InstallJobWindow(nullptr);
    InstallOneToolIndicator(false);
    InstallPlcToolData(nullptr);
    InstallLanguageServices({});
    ClearLanguageSections();
    ClearNamedTexts();
    StyleHooks() = {};
    InstallConfigWindowSteps({});
    InstallReload3D({});
    InstallJogProbeTouch(nullptr);
    InstallRefDialogProbe(nullptr);
}

}  // namespace tolvex
