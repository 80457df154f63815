/*
 * Homes the four axes of the first unit and answers whether the machine may move by machine
 * coordinates. MachineReference first checks the PLC's spindle check and that no homing runs, then
 * HomingRun goes step by step through the opening event, the unit's setup, the axes (HomingAxes),
 * the closing events, the statistics and the counters. A failed step goes to PhaseFailed, which
 * may let the operator retry or ignore it. Otherwise FailureExit zeroes the step records and marks
 * the machine as not homed. HomingAxes also uses the mask functions from here, to choose which
 * switch interrupts a move.
 */
#include "machine/homing/Homing.h"

#include <array>
#include <cstdlib>
#include <string>

#include "base/AppState.h"
#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/MainWindowControls.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "lang/NamedTexts.h"
#include "machine/io/DioOutputOps.h"
#include "config/records/DioUnits.h"
#include "machine/homing/HomingAxis.h"
#include "machine/homing/HomingIndepZ.h"
#include "machine/homing/HomingLabels.h"
#include "machine/homing/HomingWait.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "machine/states/ActivityStates.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "stats/StatsRecord.h"
#include "base/runstate/AxisARun.h"
#include "machine/moves/GiveUpScope.h"

namespace tolvex {

// Set at the start of Run and cleared by RestoreCommon, which both the good and the failure exit
// call. MachineReference refuses a second start while it is set.
bool HomingRunning = false;

namespace {

// The index is the axis number 0 to 3, the same one that UseRefer, RefOrig, Limit and the labels
// take.
constexpr const char* kAxisLetters = "XYZA";

// Splits the 16-bit mask over two registers, low byte first: first 2 with mask 0x1234 sends 34 to
// SW2 and 12 to SW3. When the second command is refused, the low byte has already gone out.
bool SendMasks(int first, uint16_t mask) {
    const std::string cnt(1, Glob.CntAdr);
    if (SendHomingCommand(cnt + "SW" + std::to_string(first) + "," + ByteToHex(static_cast<uint8_t>(mask & 0xFF))) != 0)
        return false;
    return SendHomingCommand(cnt + "SW" + std::to_string(first + 1) + "," + ByteToHex(static_cast<uint8_t>(mask >> 8))) == 0;
}

void ComLog(const std::string& text) { Log.AddComLog(" [MAIN] ;=== " + text + " ==="); }

std::string ReferLogPath() { return Glob.ProgDir + "Logs/Refer-" + Glob.ControllerId + ".log"; }

// One run of MachineReference: the state its exits restore.
class HomingRun {
public:
    bool Run();

private:
    // Each value but the last two has a case in Run that chooses the step after it; Done and
    // Failed end the loop.
    enum class Step { Start, StartSequence, Axes, Event10, Event11, Statistics, Counters, End, Done, Failed };

    // The number is kept before the event runs, so that PhaseFailed knows which event to offer
    // again. An event that fails still counts as passed unless PlcErrStopMach is set.
    bool Event(int event) {
        lastEvent_ = event;
        return RunPlcEvent(event) || !RPlc.PlcErrStopMach;
    }
    // The phase failure path: the step to go on with.
    Step PhaseFailed(Step retry, Step ignore);
    bool StartSequence();
    bool Counters();
    void Statistics();
    void FailureExit();
    void RestoreCommon();
    void ShowAxesNotHomed() const;
    void TellTheFailure() const;

    int savedMode_ = 0;
    // The event a retry would refer to; -1 means there is none, and PhaseFailed then fails without
    // asking.
    int lastEvent_ = -1;
    // Stays -1 when homing fails outside the axes; the failure box then names no axis.
    int failedAxis_ = -1;
    // 8888 stands for "not measured": Statistics adds only smaller values to the distance sums.
    std::array<long double, 4> measured_{8888, 8888, 8888, 8888};
};

// The first refused command or failed check ends the sequence. Nothing is undone, since Run
// repeats it from its beginning or gives up.
bool HomingRun::StartSequence() {
    const std::string ip(1, Glob.IpAdr), cnt(1, Glob.CntAdr);
    if (SendHomingCommand(cnt + "MU") != 0 || SendHomingCommand(ip + "@") != 0 || SendHomingCommand(ip + "D") != 0)
        return false;
    if (!ReadStatusIp1() || !HomingIndepZInit() || !InitInterruptMasksIp1()) return false;
    if (SendHomingCommand(ip + "T" + std::to_string(Glob.Delay[0])) != 0) return false;
    LastBValue = 100;
    return SendHomingCommand(ip + "B100") == 0;
}

// Tells the counter unit where the homed axes stand: 0 at an origin switch, otherwise the far end
// of the travel, negative for Z because it counts downwards from 0. With a limit of 300 mm and 400
// steps per mm, X gets "NX120000" and Z "NZ-120000". Axes that are not homed keep their counters.
bool HomingRun::Counters() {
    const std::string cnt(1, Glob.CntAdr);
    for (int a = 0; a < 4; ++a) {
        if (!Glob.UseRefer[0][static_cast<size_t>(a)]) continue;
        const std::string name = std::string("N") + kAxisLetters[a];
        std::string value = "0";
        if (!Glob.RefOrig[0][static_cast<size_t>(a)]) {
            const long double travel = Glob.Limit[0][static_cast<size_t>(a)] * Glob.StepsPerMmIp1[static_cast<size_t>(a)];
            value = std::to_string(RoundHalfEven(a == 2 ? -travel : travel));
        }
        if (SendHomingCommand(cnt + name + value) != 0) return false;
    }
    return true;
}

// Books the measured distances in the sums and the front history entry, and shows them on the
// labels and in the log. An unused axis gets an empty text.
void HomingRun::Statistics() {
    TRMeaStat& s = Rstatistic.RefStats[0];
    std::string line = "Sys:RefMove Dist:";
    for (int a = 0; a < 4; ++a) {
        const size_t i = static_cast<size_t>(a);
        const long double d = measured_[i];
        if (d < 8888) s.DistSum[i] += d;
        std::string text;
        if (Glob.UseRefer[0][i]) {
            if (!s.DistHistory.empty()) s.DistHistory.front()[i] = d;
            // Cut to six characters, not rounded; A is shown in degrees, the others in
            // millimetres.
            text = FloatToTrimStr(d).substr(0, 6) + (a == 3 ? " st" : " mm");
        }
        ShowRefDistance(a, text, Glob.UseRefer[0][i] != 0);
        line += std::string(a ? " " : "") + kAxisLetters[a] + "=" + text;
    }
    if (!s.SumHistory.empty()) s.SumHistory.front() = s.DistSum;
    Log.AddSysLog(line);
}

HomingRun::Step HomingRun::PhaseFailed(Step retry, Step ignore) {
    // The operator is asked only when a named PLC configuration is loaded and the last event
    // allows a retry. An answer other than Retry or Ignore raises the halt and fails.
    if (PlcCfgOk && !RPlc.PlcCfgName.empty() && lastEvent_ >= 0 && PlcEventProps(lastEvent_).Retry) {
        const OutRetryChoice c = ChoiceAfterFailedEvent(lastEvent_, StrOutIntRefCtrl);
        if (c == OutRetryChoice::Retry) return retry;
        if (c == OutRetryChoice::Ignore) return ignore;
        RaiseHalt(lastEvent_);
    }
    return Step::Failed;
}

// HomingRunning falls last, so a new start is refused until the timer, the menus and the mode are
// back.
void HomingRun::RestoreCommon() {
    AxisARun.HomingAlone = false;
    MainWindow().SetPollTimer(true);
    MainWindow().SetMenus(true);
    MainWindow().SetPanelButtons(true);
    UiMode = savedMode_;
    HomingRunning = false;
}

// Only these three texts name a cause; ShowAxesNotHomed leaves them standing and TellTheFailure
// quotes them.
bool ShowsRefError(const std::string& text) { return text == StrRefErr1 || text == StrRefErr2 || text == StrRefHalt; }

// No axis is homed after a failure: the counters are set only once every
// axis is done. An "OK!" of this run would claim otherwise, and a phase text
// ("Referuji") would claim that homing still runs. The failed axis keeps
// the cause it shows, or shows that its homing was cut off.
void HomingRun::ShowAxesNotHomed() const {
    for (int a = 0; a < 4; ++a) {
        if (!Glob.UseRefer[0][static_cast<size_t>(a)] || ShowsRefError(RefStateShown(a))) continue;
        if (a == failedAxis_)
            ShowRefState(a, StrRefHalt, LabelColour::Error);
        else if (RefStateShown(a) != StrRefWait)
            ShowRefState(a, StrRefWait, LabelColour::Number);
    }
}

// The failure exit says nothing on the screen by itself, and whoever called
// homing may go on as if it had homed: the operator is told here, with the
// axis and what its label shows, and whether the machine stays locked.
void HomingRun::TellTheFailure() const {
    std::string text = Msg(429);
    if (failedAxis_ >= 0) {
        text += "\r\n" + Msg(430) + " " + kAxisLetters[failedAxis_];
        // An axis not used fails only at its PLC events: its label has no cause.
        if (ShowsRefError(RefStateShown(failedAxis_))) text += " (" + RefStateShown(failedAxis_) + ")";
    }
    if (Glob.RequireRefMoveOk) text += "\r\n" + Msg(143) + "\r\n" + Msg(144);
    ShowMsg(text, MkError, MbOk);
}

// The order matters at the end: the labels are corrected before TellTheFailure reads them, and the
// box opens only after RestoreCommon has given the window back.
void HomingRun::FailureExit() {
    AxisARun.HomingAlone = false;
    // Event 87 closes a failed homing too. It is run directly and not through Event, so its result
    // is ignored and no retry is offered.
    RunPlcEvent(87);
    ProcessMessages();
    ComLog("Error referenci");
    Log.SaveComLog(ReferLogPath());
    // During homing these records held positions set only to give the moves their length, so none
    // of them may outlive the failure.
    DestSteps = CurSteps = PrevSteps = LastReadSteps = AxisSteps4{};
    AutoRunActive = false;
    InitInterruptMasksIp1();
    ClearStateHoming();
    Log.AddSysLog("Err:RefMove FAILED", 6114);
    MachineHomed = false;
    HomingFailed = true;
    ShowAxesNotHomed();
    DeleteStateTag(StReady);
    AddStateTag(StNotHomed);
    RestoreCommon();
    TellTheFailure();
}

// Every way out of the loop leads to FailureExit or to the good exit below it, and both restore
// the mode, the timer and the menus switched off here.
bool HomingRun::Run() {
    HomingRunning = true;
    savedMode_ = UiMode;
    UiMode = UiHomingIp1;
    HaltRequest = false;
    DeleteStateTag(StNotHomed);
    SetStateHoming();
    MainWindow().SetPollTimer(false);
    MainWindow().SetMenus(false);
    MainWindow().SetPanelButtons(false);
    for (int a = 0; a < 4; ++a) {
        ShowRefDistance(a, "", false);
        ShowRefState(a, Glob.UseRefer[0][static_cast<size_t>(a)] ? StrRefWait : StrRefNA, LabelColour::Number);
    }
    // Done before an axis starts, because AxisFailed and Statistics write this run's figures into
    // the front entry.
    ShiftHomingHistory(Rstatistic.RefStats[0]);
    ++Rstatistic.RefCnt;

    // Lives outside the loop, so its state lasts for the whole run. HomeAll is reached once at
    // most: after it the run goes on to event 10 or fails.
    HomingAxes axes(measured_);
    Step step = Step::Start;
    while (step != Step::Done && step != Step::Failed) {
        switch (step) {
            case Step::Start:
                step = Event(86) ? Step::StartSequence : PhaseFailed(Step::Start, Step::StartSequence);
                break;
            case Step::StartSequence:
                // Both answers lead back here: Retry runs event 86 first, Ignore repeats only the
                // sequence.
                step = StartSequence() ? Step::Axes : PhaseFailed(Step::Start, Step::StartSequence);
                break;
            case Step::Axes:
                // The independent Z axis and the checks after it fail as the start does.
                if (!HomeIndepZIfUsed() || !ReadStatusIp1() || !HomingIndepZInit() || !InitInterruptMasksIp1()) {
                    lastEvent_ = 86;
                    step = PhaseFailed(Step::Start, Step::StartSequence);
                    break;
                }
                if (axes.HomeAll()) {
                    step = Step::Event10;
                    break;
                }
                failedAxis_ = axes.FailedAxis();
                // Set when the link halted while an axis was leaving its switch; no dialog was
                // shown for that yet. Whatever the operator answers, the run fails.
                if (axes.PhaseFailed()) {
                    lastEvent_ = axes.LastEvent();
                    step = PhaseFailed(Step::Failed, Step::Failed);
                } else {
                    // AxisFailed has already asked the operator about this axis, so no second
                    // dialog follows.
                    step = Step::Failed;
                }
                break;
            case Step::Event10:
                AxisARun.HomingAlone = false;
                step = Event(10) ? Step::Event11 : PhaseFailed(Step::Event10, Step::Event11);
                break;
            case Step::Event11:
                step = Event(11) ? Step::Statistics : PhaseFailed(Step::Event11, Step::Statistics);
                break;
            case Step::Statistics:
                Statistics();
                step = Step::Counters;
                break;
            case Step::Counters:
                // Event 11 ran last but has no part in the counters; -1 keeps it from being
                // offered for a retry.
                lastEvent_ = -1;
                step = Counters() ? Step::End : PhaseFailed(Step::Failed, Step::Failed);
                break;
            case Step::End:
                ReadPositionIp1();
                if (Halted || SendHomingCommand(std::string(1, Glob.CntAdr) + "MD") != 0) {
                    lastEvent_ = -1;
                    step = PhaseFailed(Step::Failed, Step::Failed);
                    break;
                }
                InitInterruptMasksIp1();
                // Retry repeats the whole End step with its position read and "MD"; Ignore takes
                // the homing as done.
                step = Event(87) ? Step::Done : PhaseFailed(Step::End, Step::Done);
                break;
            default:
                break;
        }
    }
    if (step == Step::Failed) {
        FailureExit();
        return false;
    }
    ClearStateHoming();
    HomingFailed = false;
    SetStateReady();
    RestoreCommon();
    Log.AddSysLog("Sys:Machine ref. End");
    ComLog("Konec referenci");
    Log.SaveComLog(ReferLogPath());
    return true;
}

}  // namespace

int SpindleCheckFault() {
    if (!Glob.RequireSpindleCheck) return 0;
    const auto empty = [](size_t event) { return event >= RPlc.EventBodies.size() || RPlc.EventBodies[event].empty(); };
    if (!PlcCfgOk) return 6108;
    if (RPlc.PlcCfgName.empty()) return 6109;
    if (RPlc.EventBodies.size() > 121 && (empty(120) || empty(121))) return 6110;
    return 0;
}

void ShowSpindleCheckRefusal() { ShowMsg(Msg(232) + "\r\n" + Msg(143) + " " + Msg(233), MkError, MbOk); }

bool SetIntrEnableMaskIp1(uint16_t mask) { return SendMasks(0, mask); }
bool SetInputLevelMaskIp1(uint16_t mask) { return SendMasks(2, mask); }

bool MachineReference() {
    // Homing is the sequence that gave up: it halts the axes and ends
    // failed, and the machine stays not homed.
    const GiveUpScope giveUps;
    Log.AddSysLog("Sys:Machine ref. Start");
    ComLog("Zacatek referenci");
    bool ok = false;
    if (const int fault = SpindleCheckFault()) {
        static const char* const kTexts[] = {"Err:SpindleCheck required, PLC not Ok",
                                             "Err:SpindleCheck required, no PlcCfg",
                                             "Err:SpindleCheck required, check events empty"};
        // The codes 6108 to 6110 index the three texts, 6109 giving the second. A further code in
        // SpindleCheckFault needs its text here.
        Log.AddSysLog(kTexts[fault - 6108], fault);
        ShowSpindleCheckRefusal();
    } else if (HomingRunning) {
        Log.AddSysLog("Err:Homing is already running", 6035);
        ShowMsg(Msg(189), MkError, MbOk);
    } else {
        HomingRun run;
        ok = run.Run();
        // Success leaves here, so the lines below log only refusals and failures.
        if (ok) return true;
    }
    Log.AddSysLog("Sys:Machine ref End (err)");
    Log.SaveComLog(ReferLogPath());
    return ok;
}

bool HomedWhereRequired() {
    if (MachineHomed || !Glob.RequireRefMoveOk) return true;
    Log.AddSysLog("Err:machine lock (Ref not OK)", 3101);
    ShowMsg(Msg(143) + "\r\n" + Msg(144), MkError, MbOk);
    return false;
}

}  // namespace tolvex
