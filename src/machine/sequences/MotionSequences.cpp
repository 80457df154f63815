#include "machine/sequences/MotionSequences.h"

#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "machine/homing/HomingWait.h"
#include "machine/moves/AxesAtRest.h"
#include "machine/BusyResend.h"
#include "machine/InterruptCause.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/Overrides.h"
#include "machine/moves/PointMoves.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/sequences/LinkStopReport.h"
#include "machine/states/LinkLossState.h"
#include "machine/sequences/SequenceScope.h"
#include "machine/BusyResend.h"
#include "base/MsgTable.h"
#include "machine/moves/UnitSetup.h"
#include "platform/Clock.h"
#include "base/runstate/Diagnostics.h"
#include "machine/moves/GiveUpScope.h"

namespace tolvex {

bool MoveRunning = false;
bool ReferenceDone = false;

namespace {

// A busy answer means the unit took nothing: the command is asked again
// under the busy rule, the pause letting the operator's STOP through. "D"
// is what serves a pending interrupt, so one does not end its wait.
bool Accepted(char address, const std::string& command) {
    const bool serves = command == "D";
    return SendUntilTaken(SendCommand, std::string(1, address) + command, {nullptr, true, !serves, true}) == 0;
}

// How the two Ip1 sequences differ.
struct Ip1Sequence {
    const char* title;
    bool jog;
};

// The interrupt's cause on "LabIntr" and in the log. The jog move reads it
// without its own log entry and names only inputs that have a name; else
// the label is emptied, or the box would give whatever it showed before (a
// cause of the machine lock) as the interrupt's.
void ShowInterruptCause(bool jog) {
    ShowInterruptBox(true);
    ReadInterruptCauseIp1(!jog);
    std::string name;
    if (!jog && IntrBySoftware) {
        name = "Software";
    } else {
        InputNameIp1(IntrCauseIp1, name);
        if (jog && name.empty()) return ShowInterruptLabel({});
    }
    const std::string label = "Intr: " + name;
    ShowInterruptLabel(label);
    Log.AddSysLog("Err:" + label, jog ? 6138 : 6137);
}

// Steps 2..9 of the point and jog moves, after the opening; false on a
// failure or an interrupt. Once "MU" is accepted every way out closes the
// sequence with "MD", so the unit is never left in an open one.
bool RunIp1Sequence(const Ip1Sequence& s, const AxisPos4& target, long double speed, bool& open, bool& closed,
                    bool& sent) {
    ReadPositionIp1();
    if (Halted) return false;
    CurSteps = LastReadSteps;
    DestSteps = CurSteps;
    if (!Accepted(Glob.IpAdr, "D") || !InitInterruptMasksIp1()) return false;
    if (!SendMU()) return false;
    open = true;
    if (!ReadStatusIp1() || !SetSpeedModeVNIp1()) return false;
    DestSteps = MmToStepsIp1(target);
    sent = true;
    if (s.jog)
        MoveToTargetAtFeed(speed);
    else
        MoveToTarget();
    // A give-up stays one whatever answered after it (the silence check's
    // question clears Halted): the move did not arrive.
    if (GiveUpLatched()) Halted = true;
    if (Halted) return false;
    bool result = true;
    if (IntrPending) {
        result = false;
        ShowInterruptCause(s.jog);
        SleepMs(10);
        HaltRequest = false;
        if (!Accepted(Glob.IpAdr, "D") || !WaitAxesAtRest(std::string(1, Glob.IpAdr), SendCommand)) return false;
        ReadPositionIp1();
        if (Halted) return false;
        if (UiMode > 0) ShowPosInRefDialog();
        Log.AddComLog(" [MAIN] ;=== Preruseno ====");
    }
    open = false;
    if (!SendMD()) return false;
    closed = true;
    ReadPositionIp1();
    Log.AddComLog(" [MAIN] ;=== Konec pojezdu rozkladem ===");
    return result;
}

bool RunIp1Move(const Ip1Sequence& s, const AxisPos4& target, long double speed, bool& closed) {
    if (RefusedWithoutLink("Move")) return false;
    const LinkFailureWatch watch;
    // A move of its own (no job, no cycle around it) is the sequence that
    // gave up: it stops its axes and reads where they stand, and ends here.
    const GiveUpScope giveUps;
    SequenceScope scope(s.title, true);
    bool open = false;
    bool sent = false;
    const bool result = RunIp1Sequence(s, target, speed, open, closed, sent);
    // A wait the link gave up on leaves the axes running on: once the move
    // has ended for the panels, neither a release nor their stop button
    // reaches them, and a continuous jog would run to the travel's end.
    // The position is read where they stand: the panels write it into the
    // reference-point dialog's columns, which the dialog's OK commits, and
    // the program's axes take it, so that no later step is reckoned from
    // before a block the unit may have run.
    if (sent && Halted && StopHomingMove(std::string(1, Glob.IpAdr), SendCommand, IntrPending)) {
        Halted = false;
        ReadPositionIp1();
        if (!Halted) {
            if (LastReadSteps != CurSteps) PrevSteps = CurSteps;
            CurSteps = DestSteps = LastReadSteps;
            CmdPosMm = StepsToMmIp1(CurSteps);
        }
        Halted = true;
    }
    if (open) CloseSequence();
    if (!result && watch.FailedUntold() && LinkStopReportsHeld == 0) ReportLinkStop("Move", 0, Msg(kMsgMoveNotMade));
    return result;
}

}  // namespace

bool SendMU() { return Accepted(Glob.CntAdr, "MU"); }
bool SendMD() { return Accepted(Glob.CntAdr, "MD"); }

bool PointMoveSequence(const AxisPos4& target) {
    bool closed = false;
    return RunIp1Move({" [MAIN] ;=== Pojezd rozkladem ===", false}, target, 0, closed);
}

bool RunJogMove(const AxisPos4& target, long double speed) {
    if (DebugMode) Log.AddSysLog("Dbg:Move procedure start");
    bool closed = false;
    const bool result = RunIp1Move({" [MAIN] ;=== Jog pojezd ===", true}, target, speed, closed);
    if (closed && DebugMode) Log.AddSysLog("Dbg:Move procedure end");
    return result;
}

}  // namespace tolvex
