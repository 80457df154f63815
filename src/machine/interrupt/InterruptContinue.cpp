#include <cmath>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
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
#include "machine/executor/ProgramState.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "config/records/OutputSettings.h"
#include "machine/moves/Overrides.h"
#include "machine/Positions.h"
#include "machine/io/SpindleSeam.h"
#include "machine/moves/UnitSetup.h"
#include "machine/sequences/RefDialogPositions.h"
#include "machine/states/MachineModes.h"
#include "stats/StateLine.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// The operator screen with the position grid (YLP panel).
constexpr long double kZEpsilon = 0.000001L;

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

// Back down from the lift: rapid to the approach point above the
// interrupted point (or onto it after a rapid move), then at the programmed
// feed the rest of the way.
bool ReturnMove(TIntrFrame& f) {
    IntrOutputWaits(1);
    if (!IntrCntSend("MU")) return false;
    if (!IntrSendSpeed(f, IntrRapidZSpeed())) return false;
    if (!IntrReadPosition()) return false;
    const int64_t dz = IntrZShift(f);
    const int64_t finalZ = NotAboveZero(f.liftStartZ + dz);
    const int64_t approach = RoundHalfEven(Glob.IntrAproachDist * Glob.StepsPerMmIp1[2]);
    DestSteps.Z = RapidMoveActive ? finalZ : NotAboveZero(f.liftStartZ + approach + dz);
    InitInterruptMasksIp1();
    if (Halted || !IntrMovePair()) return false;
    IntrOutputWaits(2);
    if (!BookUnitFeedOverride(FeedOverride, IntrIpAccepted("XM" + std::to_string(RoundHalfEven(FeedOverride * 100)))))
        return false;
    if (!RapidMoveActive) {
        if (!IntrSendSpeed(f, IntrFeedSpeed())) return false;
        DestSteps.Z = finalZ;
        if (!IntrMovePair()) return false;
    }
    if (IntrIndepZWasOn(f) && Glob.IndepZControl == 0) return true;
    return ReturnToInterruptedPoint(f) && !Halted;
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

}  // namespace

IntrNext IntrBranchContinue(TIntrFrame& f) {
    Log.AddSysLog("Usr:IntrDg Cont", 0);
    RestoreStateLabel();
    SetMachineBusy();
    switch (OutputsBack(f)) {
        case Restore::Failed: return IntrNext::Dialog;
        case Restore::Halted: return IntrNext::End;
        case Restore::Done: break;
    }
    ToolStartTime += NowSeconds() - f.dialogStartSec;
    const bool lifted = f.level == 1 && Glob.OnIntrUp;
    if (lifted) {
        if (!ReturnMove(f)) return IntrNext::End;
    } else if (f.level == 1) {
        if (!IntrCntSend("MU") || !IntrReadPosition()) return IntrNext::End;
    }
    IntrOutputWaits(2);
    if (!TorchBack(f)) return IntrNext::End;
    // The handler's entry set 100 %; the job resumes at the operator's
    // override (the lifted return put it back already for its feed).
    if (!lifted &&
        !BookUnitFeedOverride(FeedOverride, IntrIpAccepted("XM" + std::to_string(RoundHalfEven(FeedOverride * 100)))))
        return IntrNext::End;
    LastBValue = f.blockEnd;
    if (!IntrIpSend("B" + std::to_string(LastBValue))) return IntrNext::End;
    // With assist gas the gas comes back only once the tool is at the point.
    if (f.coolantOn && Glob.AssistGasMode && OutputSettings.AxisDisableAlter != kIntrDisableOnCoolant) SetCoolantOn(true);
    if (!IntrIpAcknowledge("G")) return IntrNext::End;
    if (PacketResendPending) SendCommand("");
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
