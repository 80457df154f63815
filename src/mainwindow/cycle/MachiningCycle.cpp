#include "mainwindow/common/MainTexts.h"
#include "mainwindow/cycle/MachiningCycle.h"

#include <optional>
#include <string>

#include "base/FileNames.h"
#include "base/runstate/LocalOffset.h"
#include "base/Log.h"
#include "base/MainWindowControls.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/ComStats.h"
#include "comm/link/SendCommand.h"
#include "comm/link/Transports.h"
#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/geometry/Entities.h"
#include "job/readers/DrawingFileState.h"
#include "job/view/PathBuffers.h"
#include "lang/NamedTexts.h"
#include "machine/MachineFlags.h"
#include "machine/executor/JobRun.h"
#include "machine/executor/JobWindow.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/ProgramState.h"
#include "machine/InputWords.h"
#include "machine/io/IpOutputs.h"
#include "machine/io/MachineButtons.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/io/SpindleControl.h"
#include "machine/SpindleSeam.h"
#include "machine/io/SpindleWaits.h"
#include "machine/monitors/FeedMonitor.h"
#include "machine/MonitorHooks.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/UnitSetup.h"
#include "machine/sequences/SequenceScope.h"
#include "machine/states/ActivityStates.h"
#include "machine/io/MachineModes.h"
#include "base/DelphiDate.h"
#include "platform/FileOps.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/StateLine.h"
#include "stats/StatsRecord.h"
#include "stats/StatsSeam.h"
#include "mainwindow/common/StatisticsFile.h"
#include "mainwindow/jobfiles/CycleCounter.h"
#include "mainwindow/jobfiles/JobLoads.h"
#include "mainwindow/jobfiles/MainMenuCommands.h"
#include "mainwindow/joblist/JobList.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/common/MachineLock.h"
#include "job/program/LoadedJob.h"
#include "machine/moves/GiveUpScope.h"

namespace tolvex {
namespace {

// What a PLC event run with the retry choice came to.
enum class EventOutcome { Passed, Ignored, Ended, NoDialog };

// A failure without the dialog halts only where the caller asks for it:
// the cycle start goes on or quits by the event's own property, and a halt
// raised before the job would stop it at its first move.
EventOutcome RunEventWithRetry(int event, const std::string& heading, bool haltWithoutDialog = true) {
    for (;;) {
        if (RunPlcEvent(event) || !RPlc.PlcErrStopMach) return EventOutcome::Passed;
        const TPlcEventProps props = PlcEventProps(event);
        if (!props.Retry) {
            if (haltWithoutDialog) RaiseHalt(event);
            return EventOutcome::NoDialog;
        }
        std::string cause;
        MsgText(event, cause);
        switch (AskOutRetry(heading, cause, props.Ignore != 0)) {
            case OutRetryChoice::Retry: continue;
            case OutRetryChoice::Ignore: return EventOutcome::Ignored;
            case OutRetryChoice::End: RaiseHalt(event); return EventOutcome::Ended;
        }
    }
}

// The tag the state line shows while a cycle runs with the cover open
// because the service key allows it.
const std::string& CoverOpenKeyTag() { return Msg(494); }

enum class CoverCheck { Closed, KeyOverride, Open, Failed };

CoverCheck CheckCover() {
    Halted = false;
    const bool coverClosed = UnitInputActive(Glob.InCoverAdr, Glob.InCoverNum & 15);
    if (Halted) return CoverCheck::Failed;
    if (coverClosed) return CoverCheck::Closed;
    if (Glob.InputKey) {
        const bool keyActive = UnitInputActive(Glob.InKeyAdr, Glob.InKeyNum & 15);
        if (Halted) return CoverCheck::Failed;
        if (keyActive) return CoverCheck::KeyOverride;
    }
    return CoverCheck::Open;
}

// "Zavři kryt" in the window itself, large and on red: a caption alone
// leaves an empty window that tells the operator nothing in its two seconds.
void ShowCoverOpen() {
    MessageWindowSetup box;
    box.caption = StrWarning;
    box.memo = {Msg(96)};
    box.okVisible = false;
    box.fontHeight = 20;
    box.bold = true;
    box.background = "red";
    OpenMessageWindow(box);
    DelayWithMessages(2000);
    CloseMessageWindow();
}

// The end steps every cycle start runs. The control buttons go back only
// when this cycle saved them: a restore before the first save would put
// every button out.
bool buttonsSaved = false;

bool EndSteps(bool result) {
    CycleRunning = false;
    DeleteTag(CoverOpenKeyTag());
    SetStateReady();
    if (buttonsSaved) CtrlBtnRestore();
    buttonsSaved = false;
    MainWindow().SetPollTimer(true);
    if (Glob.GUItype == 1) Op().Show(Display::YlpPanel, "1");
    if (Glob.Vmon.Use && VmonActive) VmonStop();
    if (PmonActive) PmonStop();
    Log.AddSysLog("Sys:Com Errors=" + std::to_string(ComStats.ErrCnt));
    Log.AddSysLog("Sys:Com Repairs=" + std::to_string(ComStats.RprCnt));
    Log.AddSysLog("Sys:Com Packs=" + std::to_string(ComStats.PacksCnt));
    Log.AddSysLog("Sys:Cycle End");
    return result;
}

// A cycle-start event that failed may have switched the spindle or an
// output on before its failing line: the cycle that it ends switches them
// off as a job's end does, so that nothing runs on at a machine that does
// not work.
bool EndWithoutStart() {
    SpindleControl(SpindleOff, 0);
    OutputsOffExceptDisable();
    return EndSteps(false);
}

void SaveCycleStatistics() {
    // Running time is kept as start minus end; the start moves on to now so
    // that the shut-down does not count this part a second time.
    const double now = static_cast<double>(NowStamp());
    Rstatistic.RunTime += Rstatistic.StartTime - now;
    Rstatistic.StartTime = now;
    StatsServices().SaveStatistic(StatisticsFile());
}

void CountCycle(bool ran) {
    if (ran || !Glob.CountFullCycles) SetCycleCounter(GetCycleCounter(LoadedJob.JobFileName) + 1);
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void AbortJobList() {
    Log.AddSysLog("Usr:Joblist EndCycle (err)");
    Log.AddSysLog("Err:Joblist processing", 6171);
}

// One job's file: loaded (a drawing job as a drawing, its program
// generated from it; the activated list dropped whatever was in memory, so
// nothing there belongs to the job), named as the loaded job with its
// counter, and the one-tool mode set as the job asks. False when the file
// is gone or its drawing could not be read.
bool PrepareJobFile(const RJobListItem& job) {
    if (!FileExists(job.FileName)) {
        Log.AddSysLog("Err:Joblist file do not exist (" + job.FileName + ")", 5008);
        return false;
    }
    // Named before the load: the load computes the extents, which the
    // cycle's travel check reads, only for a named job, and the list may be
    // the first thing run after the start.
    const std::string before = LoadedJob.JobFileName;
    LoadedJob.JobFileName = job.FileName;
    if (EndsWith(LowerCaseStr(job.FileName), ".ydf")) {
        if (!LoadJobListDrawing(job.FileName)) return false;
    } else if (!Reload3D(job.FileName)) {
        // Nothing was read: the program in memory keeps its own name.
        LoadedJob.JobFileName = before;
        return false;
    }
    SetCycleCounter(GetCycleCounter(LoadedJob.JobFileName));
    if (job.ByOneTool != AllOneToolMnuChecked) AllOneToolMnuClick();
    return true;
}

// Every job of the list in order: its cycles, then its PLC event. A failed
// cycle ends the list.
void RunJobList() {
    for (int k = 1; k <= RJobList.JobCount; ++k) RJobList.Jobs[static_cast<size_t>(k)].JobState = JobPending;
    for (int k = 1; k <= RJobList.JobCount; ++k) {
        RJobList.CurrentJob = k;
        RJobListItem& job = RJobList.Jobs[static_cast<size_t>(k)];
        bool failed = false;
        if (!job.FileName.empty()) {
            if (!PrepareJobFile(job)) {
                job.JobState = JobFailed;
                return AbortJobList();
            }
            for (int c = 1; c <= job.Cycles; ++c) {
                Log.AddSysLog("Sys:Joblist StartCycle " + std::to_string(c) + "/" + std::to_string(job.Cycles) +
                              " File=" + FileNameOnly(job.FileName));
                ++Rstatistic.CyclesStart;
                const bool ran = RunCycle();
                CountCycle(ran);
                if (!ran) {
                    failed = true;
                    break;
                }
                Log.AddSysLog("Sys:Joblist EndCycle");
            }
        }
        if (failed) {
            job.JobState = JobFailed;
            return AbortJobList();
        }
        if (!job.FileName.empty()) job.JobState = JobDone;
        if (job.PlcEvent < 0) continue;
        Log.AddSysLog("Sys:Joblist Start PLC=" + PlcEventLabel(job.PlcEvent));
        const EventOutcome outcome = RunEventWithRetry(job.PlcEvent, "Chyba testu klíče seřizovače");
        if (outcome == EventOutcome::Ended || outcome == EventOutcome::NoDialog)
            return Log.AddSysLog("Usr:CycleStart End (err)");
    }
    Log.AddSysLog("Usr:CycleStart End");
}

}  // namespace

void ObrabMnuClick() {
    Log.AddSysLog("Usr:CycleStart Start");
    if (Glob.MainPanelPlasmaSet) {
        for (int layer = 1; layer <= 64; ++layer) {
            if (!LayerInUse(layer)) continue;
            if (!MainJobWindow().CheckPlasmaSetPar(layer)) {
                Log.AddSysLog("Usr:CycleStart End (err)");
                return;
            }
            MainJobWindow().PresetToLayer(layer);
        }
    }
    if (RJobList.Active) return RunJobList();
    ++Rstatistic.CyclesStart;
    CountCycle(RunCycle());
    Log.AddSysLog("Usr:CycleStart End");
}

bool RunCycle() {
    // The cycle is what stops on a give-up of its events and steps around
    // the job (the job settles its own): its end steps run, and it ends.
    const GiveUpScope giveUps;
    buttonsSaved = false;
    // From the buffer clear on, the job's early end, or the step the cycle
    // stopped at, tells a link failure with its cause: the failure's own
    // box, and a lock's refusal for the lost link, wait for that.
    std::optional<HeldCommErrorBoxes> held;
    if (!MachineLock()) {
        Log.AddSysLog("Err:Machine lock");
        ShowMsg("Chyba:nelze spustit, stroj blokován", MkError, MbOk);
        return EndSteps(false);
    }
    // The lock, judged afresh, is open: a box still showing one of its
    // causes is stale (the supervision stands while the main window is not
    // the active one) and goes; an interrupt's box refuses.
    ShowLockCause();
    if (InterruptBox.visible) {
        Log.AddSysLog("Err:Interupt active (" + InterruptBox.text + ")");
        ShowMsg("Chyba:nelze spustit, aktivní přerušení", MkError, MbOk);
        return EndSteps(false);
    }
    // The run's first speed value comes from the default feed: one the unit
    // refuses would fail the start halfway, so it is never sent.
    if (!DefaultFeedAccepted()) {
        const std::string feed = Trim(FormatFixed3(Glob.DefaultPosuv));
        Log.AddSysLog("Err:Default feed out of the unit's range (DefaultPosuv=" + feed + ")");
        ShowMsg(Msg(495) + " " + feed + Msg(496), MkError, MbOk);
        return EndSteps(false);
    }
    MainWindow().SetPollTimer(false);
    held.emplace();
    if (SendCommand(std::string(1, Glob.IpAdr) + "D") != 0) {
        Log.AddSysLog("Err:YKC buffer clear FAILED", 1217);
        ShowMsg("Chyba: nelze spustit, chyba buffferu HW", MkError, MbOk);
        return EndSteps(false);
    }
    HaltRequest = false;
    MoveStopped = false;
    Log.AddSysLog("Sys:Cycle Start");
    CycleRunning = true;
    SetMachineWait();
    // The first reading in the run counts as a change.
    FeedOverrideInput.LastIndex = -999;
    SpindleOverrideInput.LastIndex = -999;

    const EventOutcome start = RunEventWithRetry(2, StrOutIntCycleStart, false);
    if (start == EventOutcome::Ended) return EndWithoutStart();
    if (start == EventOutcome::NoDialog && PlcEventProps(2).Quit) {
        RaiseHalt(2);
        return EndWithoutStart();
    }

    if (Glob.GUItype == 1) Op().Show(Display::YlpPanel, "");
    if (Glob.UseMpg) {
        Log.AddSysLog("Sys:Mpg Y-");
        for (int i = 0; i < 3; ++i) SendCommand(std::string(1, Glob.IpAdr) + "Y-");
    }
    std::string stale;
    if (ComReadLine(100, stale) && !stale.empty()) Log.AddSysLog("Sys:ComBuff" + stale);
    PrevSpindleSpeed = 0;

    // From here on event 2 has run: every way out runs event 3 and the end
    // steps, or the machine stays in Wait with the PLC's start half done.
    bool result = false;
    bool runJob = true;
    bool coverOnDone = false;
    if (Glob.InputCover) {
        switch (CheckCover()) {
            case CoverCheck::Failed:
                Log.AddSysLog("Err:Machine cover check FAILED, quit", 1218);
                runJob = false;
                break;
            case CoverCheck::KeyOverride:
                Log.AddSysLog("Sys:Cover open, service key active");
                AddTag(CoverOpenKeyTag());
                break;
            case CoverCheck::Open:
                Log.AddSysLog("Err:Cover open", 6063);
                ShowCoverOpen();
                runJob = false;
                if (OutputSettings.AxisDisableAlter == 4) break;
                if (SetMCoverOn())
                    coverOnDone = true;
                else
                    Log.AddSysLog("Err:Machine cover start FAILED", 6170);
                break;
            case CoverCheck::Closed: break;
        }
    }
    if (runJob) {
        if (Glob.Vmon.Use) VmonStart();
        CtrlBtnSave();
        buttonsSaved = true;
        CtrlBtnDisab();
        StopBtnEnab();
        if (Glob.GcodeStep) {
            Op().Show(Display::RunButtonsVisible, "1");
            Op().Show(Display::StartStopCaption, MainTexts[StartCaptionText]);
            Op().Show(Display::RunButtonsEnabled, "1");
            RunEnabled = false;
        } else {
            Op().Show(Display::RunButtonsVisible, "");
            RunEnabled = true;
        }
        CycleRunning = RunEnabled;
        StepRequest = false;
        EndRequest = false;
        G52Offset = AxisPos4{};
        if (Glob.RVymenaNastroje.AutomatickaVymena && OutputSettings.AxisDisableAlter != 4) SetMCoverOff();
        if (Glob.UseGL) GlClearDonePath();
        result = Obrabeni();
        WaitSpindleRunDown();
    }
    G52Offset = AxisPos4{};
    if (OutputSettings.AxisDisableAlter != 4 && !coverOnDone) SetMCoverOn();
    SaveCycleStatistics();
    // Only Retry repeats the cycle-end event; the machining is not repeated.
    RunEventWithRetry(3, StrOutIntCycleEnd);
    return EndSteps(result);
}

void SBtnStartStopClick() {
    RunEnabled = !RunEnabled;
    if (JobInProgress) CycleRunning = RunEnabled;
    Op().Show(Display::StartStopCaption, MainTexts[RunEnabled ? StopCaptionText : StartCaptionText]);
    Op().Show(Display::RunButtonsEnabled, RunEnabled ? "" : "1");
}

void SBtn1KrokClick() { StepRequest = true; }

void SBtnKonecClick() { EndRequest = true; }

void ShpStopMouseDown() {
    Log.AddSysLog("Usr:Halt (btn)");
    HaltRequest = true;
}

void SBtnPosuvPlusClick() {
    Log.AddSysLog("Usr:Feed up (btn)");
    FeedUpRequest = true;
}

void SBtnPosuvMinusClick() {
    Log.AddSysLog("Usr:Feed dn (btn)");
    FeedDownRequest = true;
}

void SBtnOtackyPlusClick() {
    Log.AddSysLog("Usr:Spindle up (btn)");
    SpindleUpRequest = true;
}

void SBtnOtackyMinusClick() {
    Log.AddSysLog("Usr:Spindle dn (btn)");
    SpindleDownRequest = true;
}

}  // namespace tolvex
