#include "machine/sequences/ServiceMoves.h"

#include <cstddef>
#include <optional>
#include <string>

#include "base/AppState.h"
#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/homing/HomingWait.h"
#include "machine/BusyResend.h"
#include "machine/moves/AxesAtRest.h"
#include "machine/moves/GiveUpScope.h"
#include "machine/moves/ManualMoveScope.h"
#include "machine/InterruptCause.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/JogTravel.h"
#include "machine/sequences/LinkStopReport.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/MoveLoopAux.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/sequences/SequenceScope.h"
#include "machine/moves/UnitSetup.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

char Address(int unit) { return unit == 0 ? Glob.IpAdr : unit == 1 ? Glob.Ip2Adr : Glob.Ip3Adr; }
using SendFn = uint8_t (*)(const std::string&);
SendFn Channel(int unit) { return unit == 0 ? SendCommand : unit == 1 ? SendCommandIp2 : SendCommandIp3; }
// A busy answer means the unit took nothing: the command is asked again
// under the busy rule, the pause letting the dialog's release and STOP
// through. "D" is what serves a pending interrupt, so one does not end its
// wait.
bool Accepted(int unit, char address, const std::string& command) {
    const bool serves = command == "D";
    return SendUntilTaken(Channel(unit), std::string(1, address) + command, {nullptr, true, !serves, true}) == 0;
}
void ReadPosition(int unit) {
    if (unit == 0) ReadPositionIp1();
    else if (unit == 1) ReadPositionIp2();
    else ReadPositionIp3();
}
uint16_t& MaskOf(int unit) {
    return unit == 0 ? Glob.IntrEnableMaskIp1 : unit == 1 ? Glob.IntrEnableMaskIp2 : Glob.IntrEnableMaskIp3;
}
bool InitMasks(int unit) {
    return unit == 0 ? InitInterruptMasksIp1() : unit == 1 ? InitInterruptMasksIp2() : InitInterruptMasksIp3();
}
bool& IntrFlag(int unit) { return unit == 0 ? IntrPending : unit == 1 ? IntrPendingIp2 : IntrPendingIp3; }
AxisSteps4& Cur(int unit) { return unit == 0 ? CurSteps : unit == 1 ? CurStepsIp2 : CurStepsIp3; }
AxisSteps4& Dest(int unit) { return unit == 0 ? DestSteps : unit == 1 ? DestStepsIp2 : DestStepsIp3; }
const AxisSteps4& LastRead(int unit) {
    return unit == 0 ? LastReadSteps : unit == 1 ? LastReadStepsIp2 : LastReadStepsIp3;
}
const AxisPos4& Position(int unit) { return unit == 0 ? CurPosMm : unit == 1 ? PosIp2Mm : PosIp3Mm; }
const Axis4& StepsPerMm(int unit) {
    return unit == 0 ? Glob.StepsPerMmIp1 : unit == 1 ? Glob.StepsPerMmIp2 : Glob.StepsPerMmIp3;
}
const char* LogPrefix(int unit) { return unit == 0 ? " [Main] " : unit == 1 ? " [Aux1] " : " [Aux2] "; }

bool SpeedMode(int unit) {
    if (unit == 0) return ReadStatusIp1() && SetSpeedModeVNIp1();
    return unit == 1 ? SetSpeedModeIp2() : SetSpeedModeIp3();
}

void SendMove(int unit) {
    if (unit == 0) SendMoveIp1('L');
    else if (unit == 1) SendMoveIp2('L');
    else SendMoveIp3('L');
}

void WaitMoveEnd(int unit) {
    if (unit == 0) WaitMoveEndIp1();
    else if (unit == 1) WaitMoveEndIp2();
    else WaitMoveEndIp3();
}

void ShowInterrupt(int unit) {
    ShowInterruptBox(true);
    std::string names;
    if (unit == 0) {
        ReadInterruptCauseIp1(true);
        InputNameIp1(IntrCauseIp1, names);
    } else if (unit == 1) {
        ReadInterruptCauseIp2(true);
        InputNameIp2(IntrCauseIp2, names);
    } else {
        ReadInterruptCauseIp3(true);
        InputNameIp3(IntrCauseIp3, names);
    }
    const std::string label = IntrBySoftware ? "Intr: Software" : "Intr: " + names;
    ShowInterruptLabel(label);
    Log.AddSysLog("Err:" + label, 6163);
}

// Ip1's sequence is the counter unit's, as in the other motion sequences;
// Ip2 and Ip3 open and close their own.
bool OpenSequence(int unit) { return unit == 0 ? SendMU() : Accepted(unit, Address(unit), "MU"); }
bool SendMDTo(int unit) { return unit == 0 ? SendMD() : Accepted(unit, Address(unit), "MD"); }

// Steps 3 to 12 of the move; false on the failure path. `open` while the
// unit holds an accepted "MU" that no "MD" has closed.
bool RunServiceMove(int unit, const AxisPos4& target, long double speed, bool& masksOff, bool& open, bool& sent) {
    Cur(unit) = LastRead(unit);
    Dest(unit) = Cur(unit);
    MaskOf(unit) = 0;
    masksOff = true;
    const char ip = Address(unit);
    if (!Accepted(unit, ip, "D") || !InitMasks(unit) || !OpenSequence(unit)) return false;
    open = true;
    if (!SpeedMode(unit)) return false;
    Dest(unit) = unit == 0 ? MmToStepsIp1(target) : unit == 1 ? MmToStepsIp2(target) : MmToStepsIp3(target);
    if (unit == 0) LastBValue = 100;
    if (!Accepted(unit, ip, "B100")) return false;
    const int32_t v = unit == 0   ? MoveSpeedIp1(Cur(unit), Dest(unit), true, speed)
                      : unit == 1 ? MoveSpeedIp2(Cur(unit), Dest(unit), speed)
                                  : MoveSpeedIp3(Cur(unit), Dest(unit), speed);
    if (!Accepted(unit, ip, "V" + std::to_string(v))) return false;
    if (unit == 0) LastSpeedValue = v;
    sent = true;
    // A give-up stays one whatever answered after it (the silence check's
    // question clears Halted): the block may have run, and the second send,
    // reckoned from where the first began, would run it again.
    const uint32_t giveUps = GiveUpCount();
    const auto failed = [&] {
        if (GiveUpCount() != giveUps) Halted = true;
        return Halted || IntrFlag(unit);
    };
    for (int i = 0; i < 2; ++i) {
        SendMove(unit);
        if (failed()) return false;
    }
    // A unit with room for both blocks answers at once: without this wait
    // the releases and the stop button found no move to halt, and a
    // continuous move ran to the end of the travel.
    WaitMoveEnd(unit);
    if (failed()) return false;
    ReadPosition(unit);
    if (Halted) return false;
    if (IntrFlag(unit)) {
        ShowInterrupt(unit);
        SleepMs(10);
        HaltRequest = false;
        if (!Accepted(unit, ip, "D") || !WaitAxesAtRest(std::string(1, ip), Channel(unit))) return false;
        ReadPosition(unit);
        if (Halted) return false;
        if (UiMode > 0) ShowPosInRefDialog();
        Op().Show(Display::ServiceDialogRefresh, "");
        Log.AddComLog(std::string(LogPrefix(unit)) + (unit == 1 ? "==== Preruseno ====" : ";=== Preruseno ===="));
    }
    open = false;
    if (!SendMDTo(unit)) return false;
    ReadPosition(unit);
    Log.AddComLog(std::string(LogPrefix(unit)) + ";=== Konec servis pojezdu rozkladem ===");
    return true;
}

// After a given-up move, its axes seen standing: the unit's position
// becomes the program's. Halted stays set: the move failed.
void TakeTheUnitsPosition(int unit) {
    Halted = false;
    ReadPosition(unit);
    if (!Halted) {
        if (unit == 0 && LastReadSteps != CurSteps) PrevSteps = CurSteps;
        Cur(unit) = Dest(unit) = LastRead(unit);
        if (unit == 0) CmdPosMm = StepsToMmIp1(CurSteps);
    }
    Halted = true;
}

void ServiceJog(int unit, int axis, int sign, bool clamp, long double step, long double speed) {
    if (JogMoveBusy) return;
    static const char kAxes[] = "XYZA";
    Log.AddSysLog(std::string("Usr:") + (sign > 0 ? "+" : "-") + kAxes[axis]);
    AxisPos4 target = Position(unit);
    long double& to = AxisOf(target, axis);
    if (step == kWholeTravel) to = sign * kWholeTravel;
    else to += StepDelta(sign, step, StepsPerMm(unit)[static_cast<size_t>(axis)]);
    if (clamp) to = HeldInTravel(unit, axis, sign, to);
    Halted = false;
    JogMoveBusy = true;
    HaltRequest = false;
    Log.AddComLog(" [Main] ;=== Servis pojezd ===");
    ServiceMove(unit, target, speed);
}

}  // namespace

void ServiceMove(int unit, const AxisPos4& target, long double speed) {
    if (unit < 0 || unit > 2) {
        JogMoveBusy = false;
        return;
    }
    // The release of a continuous move and the stop button are handled by
    // the window while this waits; without them the move ran to its end.
    const ManualMoveScope messages;
    // The service move is the sequence that gave up: it halts its unit,
    // closes its sequence and gives the unit its mask back before it ends.
    const GiveUpScope giveUps;
    // Ip1's move is one of its motion sequences; the title is the caller's.
    std::optional<SequenceScope> scope;
    if (unit == 0) scope.emplace(nullptr, false);
    const LinkFailureWatch watch;
    bool masksOff = false;
    bool open = false;
    bool sent = false;
    const uint16_t saved = MaskOf(unit);
    ReadPosition(unit);
    bool ok = !Halted;
    if (ok) {
        Op().Show(Display::ServiceDialogRefresh, "");
        ok = RunServiceMove(unit, target, speed, masksOff, open, sent);
    }
    // A wait the link gave up on leaves the axes running on, out of reach
    // of the dialog's button release once the move has ended for it. Where
    // they stand is read back and the program's axes take it: the block may
    // have run, whole or in part, and the next step's target is reckoned
    // from the position the program holds.
    if (sent && Halted && StopHomingMove(std::string(1, Address(unit)), Channel(unit), IntrFlag(unit)))
        TakeTheUnitsPosition(unit);
    if (open) CloseSequence([unit] { return SendMDTo(unit); });
    if (!ok) Log.AddSysLog("Err:com servis jog", 1212);
    // A unit kept busy past the bound is told by no error box of the link.
    if (!ok && watch.FailedUntold() && LinkStopReportsHeld == 0)
        ReportLinkStop("Service move", 0, Msg(kMsgMoveNotMade));
    JogMoveBusy = false;
    Op().Show(Display::ServiceDialogRefresh, "");
    if (masksOff) {
        // The unit took the cleared mask for the move: it gets its own back,
        // or its inputs could never stop the machine again. A failed move
        // stays failed (Halted) whatever this exchange does.
        MaskOf(unit) = saved;
        const bool halted = Halted;
        InitMasks(unit);
        Halted = Halted || halted;
    }
}

void ServiceMoveXPlus(int unit, bool clamp, long double step, long double speed) { ServiceJog(unit, 0, 1, clamp, step, speed); }
void ServiceMoveXMinus(int unit, bool clamp, long double step, long double speed) { ServiceJog(unit, 0, -1, clamp, step, speed); }
void ServiceMoveYPlus(int unit, bool clamp, long double step, long double speed) { ServiceJog(unit, 1, 1, clamp, step, speed); }
void ServiceMoveYMinus(int unit, bool clamp, long double step, long double speed) { ServiceJog(unit, 1, -1, clamp, step, speed); }
void ServiceMoveZPlus(int unit, bool clamp, long double step, long double speed) { ServiceJog(unit, 2, 1, clamp, step, speed); }
void ServiceMoveZMinus(int unit, bool clamp, long double step, long double speed) { ServiceJog(unit, 2, -1, clamp, step, speed); }
void ServiceMoveAPlus(int unit, bool clamp, long double step, long double speed) { ServiceJog(unit, 3, 1, clamp, step, speed); }
void ServiceMoveAMinus(int unit, bool clamp, long double step, long double speed) { ServiceJog(unit, 3, -1, clamp, step, speed); }

}  // namespace tolvex
