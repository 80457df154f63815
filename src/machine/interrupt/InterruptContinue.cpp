#include <algorithm>
#include <cmath>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkState.h"
#include "comm/link/Packets.h"
#include "comm/link/SendCommand.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "machine/indepz/IndepZCutHeight.h"
#include "machine/indepz/IndepZStart.h"
#include "machine/interrupt/InterruptSteps.h"
#include "machine/sequences/KeyPositions.h"
#include "machine/io/IpOutputs.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/ProgramState.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "config/records/OutputSettings.h"
#include "machine/moves/MoveLoop.h"
#include "machine/moves/Overrides.h"
#include "machine/Positions.h"
#include "machine/SpindleSeam.h"
#include "machine/moves/UnitSetup.h"
#include "machine/sequences/ForgetHoming.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/sequences/UnitSetUp.h"
#include "machine/states/LinkLossState.h"
#include "machine/InterruptCause.h"
#include "machine/io/MachineModes.h"
#include "stats/StateLine.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// The operator screen with the position grid (YLP panel).
constexpr long double kZEpsilon = 0.000001L;
// Continue refused: the return point beyond the travel; the machine not
// back where the job stopped.
constexpr int kMsgReturnBeyondTravel = 412;
constexpr int kMsgNotAtStopPoint = 413;

enum class Restore { Done, Failed, Halted };

// The spindle, coolant and air blow as they were; a refused one sends the
// operator back to the dialog.
Restore OutputsBack(const TIntrFrame& f) {
    const uint8_t disable = OutputSettings.AxisDisableAlter;
    bool ok = true;
    if (f.spindleOn) ok = SpindleControl(f.spindleState, 1);
    if (ok && f.coolantOn && !Glob.AssistGasMode && disable != kIntrDisableOnCoolant) ok = SetCoolantOn(true);
    if (ok && f.airblowOn && disable != kIntrDisableOnAirblow) ok = SetAirblowOn(true);
    if (!ok) return Restore::Failed;
    return Halted ? Restore::Halted : Restore::Done;
}

int64_t NotAboveZero(int64_t z) { return z > 0 ? 0 : z; }

// How a return to the stop point went: there, refused (the machine stands
// where the unit's rest of the stopped block would run off the path), or
// failed with Halted.
enum class Back { There, Refused, Failed };

// The point the axes stopped at, its Z and A where the new global Z and A
// put them. The unit runs the rest of the stopped block from where the
// machine stands, so only from here does the job go on along its own path:
// a block that carried the change would cut it askew.
AxisSteps4 ReturnPoint(const TIntrFrame& f) {
    AxisSteps4 p = f.stopAt;
    p.Z += IntrZShift(f);
    p.A += IntrAShift(f);
    return p;
}

bool SameXy(const AxisSteps4& a, const AxisSteps4& b) { return a.X == b.X && a.Y == b.Y; }
bool SameXyA(const AxisSteps4& a, const AxisSteps4& b) { return SameXy(a, b) && a.A == b.A; }
bool SamePoint(const AxisSteps4& a, const AxisSteps4& b) { return SameXyA(a, b) && a.Z == b.Z; }

// Only Z of the return point can have left the travel (a new global Z).
bool InZTravel(const AxisSteps4& p) {
    return p.Z <= 0 && p.Z >= RoundHalfEven(Glob.Limit[0][2] * Glob.StepsPerMmIp1[2]);
}

// The axes standing after the moves sent (an interrupt on the way served
// one level deeper), then the position read: only a machine at rest is
// where it will stay.
bool AtRest() {
    return WithInterruptService([] { WaitMoveEndIp1(); }) && IntrReadPosition();
}

// A move of the return, run to its end.
bool ReturnStep(TIntrFrame& f, int32_t speed) { return IntrSendSpeed(f, speed) && IntrMovePair() && AtRest(); }

// X, Y and A back over the stop point when the reference-point dialog moved
// them (a jog, the hand wheel, its park, a tool change, a probe touch): Z
// first up to the lift's height when the machine stands lower, so that
// nothing crosses the work at depth.
Back OverTheStopPoint(TIntrFrame& f, const AxisSteps4& back) {
    CurSteps = LastReadSteps;
    if (SameXyA(CurSteps, back)) return Back::There;
    const int64_t safeZ = NotAboveZero(std::max(f.liftTopZ, back.Z));
    if (CurSteps.Z < safeZ) {
        DestSteps = CurSteps;
        DestSteps.Z = safeZ;
        if (!ReturnStep(f, IntrRapidZSpeed())) return Back::Failed;
        if (LastReadSteps.Z < safeZ) return Back::Refused;
        CurSteps = LastReadSteps;
    }
    DestSteps = CurSteps;
    DestSteps.X = back.X;
    DestSteps.Y = back.Y;
    DestSteps.A = back.A;
    if (!ReturnStep(f, MoveSpeedIp1(CurSteps, DestSteps, true, Glob.DefaultRychloposuv))) return Back::Failed;
    if (!SameXyA(LastReadSteps, back) || LastReadSteps.Z < safeZ) return Back::Refused;
    CurSteps = LastReadSteps;
    return IntrSendSpeed(f, IntrRapidZSpeed()) ? Back::There : Back::Failed;
}

// Times Z goes down again when a nested interruption's new global Z moved
// the return point while Z was on its way.
constexpr int kZReturns = 3;

// Z down over the stop point: rapid to the approach point above the
// interrupted point (or onto it after a rapid move), then at the programmed
// feed the rest of the way; again when the return point's Z changed
// meanwhile (a new global Z one level deeper), so the machine stands at the
// return point as it is now, or the return is refused.
Back ZDownToThePoint(TIntrFrame& f) {
    const int64_t approach = RoundHalfEven(Glob.IntrAproachDist * Glob.StepsPerMmIp1[2]);
    for (int pass = 1;; ++pass) {
        const int64_t dz = IntrZShift(f);
        const int64_t finalZ = NotAboveZero(f.liftStartZ + dz);
        CurSteps = LastReadSteps;
        DestSteps = CurSteps;
        DestSteps.Z = RapidMoveActive ? finalZ : NotAboveZero(f.liftStartZ + approach + dz);
        // The first pass goes on at the rapid speed the way over the point left.
        if (pass > 1 && !IntrSendSpeed(f, IntrRapidZSpeed())) return Back::Failed;
        InitInterruptMasksIp1();
        if (Halted || !IntrMovePair()) return Back::Failed;
        IntrOutputWaits(2);
        if (!BookUnitFeedOverride(FeedOverride,
                                  IntrIpAccepted("XM" + std::to_string(RoundHalfEven(FeedOverride * 100)))))
            return Back::Failed;
        if (!RapidMoveActive) {
            if (!IntrSendSpeed(f, IntrFeedSpeed())) return Back::Failed;
            DestSteps.Z = finalZ;
            if (!IntrMovePair()) return Back::Failed;
        }
        if (!AtRest()) return Back::Failed;
        const AxisSteps4 back = ReturnPoint(f);
        if (SamePoint(LastReadSteps, back)) return Back::There;
        if (IntrZShift(f) == dz || !SameXyA(LastReadSteps, back) || !InZTravel(back) || pass == kZReturns)
            return Back::Refused;
    }
}

// A new A turned alone where the tool stands, at the program's feed; the
// way on goes at the rapid speed again.
Back TurnAAlone(TIntrFrame& f) {
    const AxisSteps4 back = ReturnPoint(f);
    if (LastReadSteps.A == back.A) return Back::There;
    const AxisSteps4 from = LastReadSteps;
    CurSteps = from;
    DestSteps = from;
    DestSteps.A = back.A;
    if (!ReturnStep(f, IntrFeedSpeed())) return Back::Failed;
    if (LastReadSteps.A != back.A || !SameXy(LastReadSteps, from) || LastReadSteps.Z != from.Z) return Back::Refused;
    return IntrSendSpeed(f, IntrRapidZSpeed()) ? Back::There : Back::Failed;
}

// Back down from the lift (or, without it, Z alone at the stop point, after
// a new A turned alone: `aFirst`), over the stop point first, then Z down to
// the return point.
Back ReturnMove(TIntrFrame& f, bool aFirst = false) {
    IntrOutputWaits(1);
    if (!IntrCntSend("MU")) return Back::Failed;
    if (!IntrSendSpeed(f, IntrRapidZSpeed())) return Back::Failed;
    // The lift may still run when the operator continues at once.
    if (!AtRest()) return Back::Failed;
    if (aFirst) {
        if (const Back turned = TurnAAlone(f); turned != Back::There) return turned;
    }
    if (const Back over = OverTheStopPoint(f, ReturnPoint(f)); over != Back::There) return over;
    if (const Back down = ZDownToThePoint(f); down != Back::There) return down;
    if (IntrIndepZWasOn(f) && Glob.IndepZControl == 0) return Back::There;
    return ReturnToInterruptedPoint(f) && !Halted ? Back::There : Back::Failed;
}

// Without the lift the machine stands over the stop point; Z returns alone
// when it is not at the return point's depth (a new global Z, a jog of Z):
// the unit puts the stopped blocks aside ("K") for the move, and takes them
// back after it ("R"), so that they and the next block run at the new depth
// and none of them carries the change. A new A turns alone first, where the
// tool stands, at the program's feed.
Back ZAloneToThePoint(TIntrFrame& f) {
    if (!f.blocksAside) {
        if (!IntrIpTaken("K")) return Back::Failed;
        f.blocksAside = true;
        f.liftStartZ = f.stopAt.Z;
        f.liftTopZ = LastReadSteps.Z;
    }
    return ReturnMove(f, true);
}

// Continue refused: the operator is told and chooses again (the dialog
// loop switches the outputs off); nothing more moves. After a failure that
// set Halted the handler ends, and the job with it. A command of the way
// back the link gave up on may have run or not, whatever answered after it
// (the sends clear Halted): the job ends on it, and its end tells the
// command, not that the machine stands elsewhere.
IntrNext RefuseContinue(const std::string& why, int message) {
    Log.AddSysLog("Err:IntrDg Cont refused (" + why + ")");
    if (GiveUpLatched()) return IntrNext::End;
    ShowMsg(Msg(message), MkError, MbOk);
    return Halted ? IntrNext::End : IntrNext::Dialog;
}

// The torch back on; where the independent Z unit lowers to the cut height
// itself, the records go on from the Z it leaves.
bool TorchBack(TIntrFrame& f) {
    const bool indepZ = IntrIndepZWasOn(f);
    if (indepZ && Glob.IndepZControl > 0) IndepZStart();
    if (f.laserOn && OutputSettings.AxisDisableAlter != kIntrDisableOnLaser) SetLaserOn(true);
    if (!indepZ || Glob.IndepZControl > 1) return true;
    IndepZLowerToCutHeight();
    f.dest.Z = DestSteps.Z;
    f.cur.Z = CurSteps.Z;
    f.lineTarget.Z = LineTargetSteps.Z;
    f.prev.Z = PrevSteps.Z;
    return ReturnToInterruptedPoint(f) && !Halted;
}

// The job's highest and lowest points in machine coordinates must stay
// within the Z travel for Continue to be offered again.
void CheckJobInZTravel() {
    const long double top = LocToGlob(LoadedJob.ExtentsMcsMax).Z;
    const long double bottom = LocToGlob(LoadedJob.ExtentsWcsMin).Z;
    const char* err = nullptr;
    int code = 0, first = 0, second = 0;
    if (top > kZEpsilon) {
        err = "Err:ToolTooLong", code = 6122, first = 51, second = 52;
    } else if (bottom < Glob.Limit[0][2]) {
        err = "Err:ToolTooShort", code = 6123, first = 54, second = 55;
    }
    JobContinuable = err == nullptr;
    if (!err) return;
    Log.AddSysLog(err, code);
    ShowMsg(Msg(first) + "\r\n" + Msg(second) + "\r\n" + Msg(53), MkError, MbOk);
}

// Whether the unit still counts where the program left it: the axes seen
// to stand, then X, Y and A where the dialog saw them and Z there or on
// the lift's way up. A unit that was switched off and on meanwhile counts
// from 0 and holds neither the stopped blocks nor its set-up.
enum class Kept { Yes, Reset, Failed };

Kept UnitKeptItsPlace(const TIntrFrame& f) {
    if (!IntrReadPositionAtRest()) return Kept::Failed;
    const AxisSteps4& p = LastReadSteps;
    const int64_t low = std::min(f.seenAt.Z, f.liftTopZ), high = std::max(f.seenAt.Z, f.liftTopZ);
    const bool lifting = f.level == 1 && Glob.OnIntrUp;
    const bool zKept = p.Z == f.seenAt.Z || (lifting && p.Z >= low && p.Z <= high);
    return SameXyA(p, f.seenAt) && zKept ? Kept::Yes : Kept::Reset;
}

std::string StepsText(const AxisSteps4& s) {
    return std::to_string(s.X) + "," + std::to_string(s.Y) + "," + std::to_string(s.Z) + "," + std::to_string(s.A);
}

// Continue refused for good: nothing the job left in the unit is there to
// resume, and its counters are not the machine's. The job ends with the
// cause, the machine is no longer homed, and the unit is set up again and
// homing asked for once the program is idle (UnitSetUpOk).
void EndForUnitReset(const TIntrFrame& f, const char* choice) {
    Log.AddSysLog(std::string("Err:IntrDg ") + choice + " refused (unit reset, counters " + StepsText(LastReadSteps) +
                  ", were " + StepsText(f.seenAt) + ")");
    UnitResetCause = Msg(kMsgUnitRestarted);
    // The unit's counters are all there is of the position now: the
    // program takes them, so that nothing reckons from where the job stood.
    PrevSteps = CurSteps = DestSteps = LastReadSteps;
    CmdPosMm = StepsToMmIp1(CurSteps);
    // What the unit ran of the stopped job before it went off is unknown.
    LatchGiveUp(std::string(1, Glob.IpAdr) + "P4", ComNoAnswer);
    ForgetHomingAtLinkLoss();
    UnitSetUpOk = false;
    // A job tells it in its end; anything else is told here.
    if (!JobInProgress) ShowMsg(Msg(kMsgUnitRestarted), MkError, MbOk);
    Halted = true;
}

}  // namespace

bool IntrUnitKeptItsPlace(const TIntrFrame& f, const char* choice) {
    switch (UnitKeptItsPlace(f)) {
        case Kept::Yes: return true;
        case Kept::Reset: EndForUnitReset(f, choice); return false;
        case Kept::Failed: return false;
    }
    return false;
}

IntrNext IntrBranchContinue(TIntrFrame& f) {
    Log.AddSysLog("Usr:IntrDg Cont", 0);
    if (!IntrUnitKeptItsPlace(f, "Cont")) return IntrNext::End;
    const bool lifted = f.level == 1 && Glob.OnIntrUp;
    // Without the lift the machine must still stand over the point where it
    // stopped: the unit would run the rest of the block from anywhere else.
    // At level 1 Z (and a new A) go alone to the return point; a nested
    // level resumes a move of the level above, whose return follows a new
    // global Z or A.
    bool zAlone = false;
    if (!lifted) {
        const AxisSteps4 back = ReturnPoint(f);
        const bool aThere = LastReadSteps.A == back.A || LastReadSteps.A == f.stopAt.A;
        if (f.level == 1 && SameXy(LastReadSteps, back) && aThere) {
            zAlone = !SamePoint(LastReadSteps, back) || IntrZShift(f) != 0 || IntrAShift(f) != 0;
        } else if (!SamePoint(LastReadSteps, f.stopAt)) {
            return RefuseContinue("machine moved", kMsgNotAtStopPoint);
        }
    }
    if ((lifted || zAlone) && !InZTravel(ReturnPoint(f)))
        return RefuseContinue("beyond the travel", kMsgReturnBeyondTravel);
    RestoreStateLabel();
    SetMachineBusy();
    switch (OutputsBack(f)) {
        case Restore::Failed: return IntrNext::Dialog;
        case Restore::Halted: return IntrNext::End;
        case Restore::Done: break;
    }
    // A refused return brings the dialog again: its time is counted once.
    const long double now = NowSeconds();
    ToolStartTime += now - f.dialogStartSec;
    f.dialogStartSec = now;
    if (lifted || zAlone) {
        switch (lifted ? ReturnMove(f) : ZAloneToThePoint(f)) {
            case Back::There: break;
            case Back::Refused: return RefuseContinue("not back at the stop point", kMsgNotAtStopPoint);
            case Back::Failed: return RefuseContinue("return failed", kMsgNotAtStopPoint);
        }
    } else if (f.level == 1) {
        if (!IntrCntSend("MU") || !IntrReadPosition()) return IntrNext::End;
    }
    IntrOutputWaits(2);
    if (!TorchBack(f)) return IntrNext::End;
    // The handler's entry set 100 %; the job resumes at the operator's
    // override (a return put it back already for its feed).
    if (!lifted && !zAlone &&
        !BookUnitFeedOverride(FeedOverride, IntrIpAccepted("XM" + std::to_string(RoundHalfEven(FeedOverride * 100)))))
        return IntrNext::End;
    LastBValue = f.blockEnd;
    if (!IntrIpSend("B" + std::to_string(LastBValue))) return IntrNext::End;
    // With assist gas the gas comes back only once the tool is at the point.
    if (f.coolantOn && Glob.AssistGasMode && OutputSettings.AxisDisableAlter != kIntrDisableOnCoolant) SetCoolantOn(true);
    if (!IntrIpAcknowledge("G")) return IntrNext::End;
    // The job's blocks the unit had not taken when it stopped follow what
    // "G" resumed. A nested level resumes a move of the handler above, not
    // the job: they wait for the outermost Continue.
    if (f.level == 1 && PacketResendPending) SendCommand("");
    RapidMoveActive = false;
    return IntrNext::End;
}

bool NewGlobalZSteps(const AxisPos4& before) {
    // The dialog moves the machine by hand: no automatic run meanwhile.
    AutoRunActive = false;
    RefBodStartPos = CurPosMm;
    if (OnYlpScreen()) {
        AskKeyPositions(RefBodStartPos);
    } else {
        AskRefBodDialog();
    }
    DelayWithMessages(100);
    if (!IntrCntSend("MU")) return false;
    // Only Z (and A) keep what was set in the dialog.
    Glob.RefBodGlob.X = before.X;
    Glob.RefBodGlob.Y = before.Y;
    CheckJobInZTravel();
    AutoRunActive = true;
    if (Halted) return false;
    if (std::abs(Glob.RefBodGlob.Z - before.Z) > kZEpsilon) {
        NewGlobZPending = true;
        NewGlobZToolMeasured = false;
        NewGlobZValue = Glob.RefBodGlob.Z;
    }
    if (OnYlpScreen()) Op().Show(Display::YlpPositionGrid, "");
    return true;
}

IntrNext IntrBranchNewGlobZ(TIntrFrame& f) {
    Log.AddSysLog("Usr:IntrDg NewGlobZ", 0);
    return NewGlobalZSteps(f.refBodGlob) ? IntrNext::Dialog : IntrNext::End;
}

}  // namespace tolvex
