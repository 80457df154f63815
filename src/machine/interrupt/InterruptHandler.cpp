#include "machine/interrupt/InterruptHandler.h"

#include <string>

#include "base/AppState.h"
#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/Packets.h"
#include "config/Glob.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/InterruptCause.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/interrupt/InterruptSteps.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/ProgramState.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/OutputStates.h"
#include "machine/Positions.h"
#include "machine/SpindleSeam.h"
#include "machine/moves/UnitSetup.h"
#include "machine/states/ActivityStates.h"
#include "machine/io/MachineModes.h"
#include "machine/moves/Overrides.h"

namespace tolvex {
namespace {

// IntrDepth is a byte: a handler that would nest beyond it stops instead.
constexpr uint8_t kMaxDepth = 255;
// Only input 2 of Ip1 may interrupt the lift.
constexpr uint16_t kLiftInterruptMask = 0x0004;
// The unit takes the acknowledgement only once its axes stand.
constexpr int kAcknowledgeDelayMs = 50;

void RememberOutputs(TIntrFrame& f) {
    f.spindleState = SpindleState;
    f.spindleOn = OutputStates.SpindleOn != 0;
    f.laserOn = OutputStates.LaserOn[0] != 0;
    f.coolantOn = OutputStates.CoolantOn[0] != 0;
    f.airblowOn = OutputStates.AirblowOn[0] != 0;
    f.indepZOn = OutputStates.IndepZOn != 0;
    // After an output word that failed, Continue brings back what the
    // program asks for at that line, not what the failure left.
    TAskedOutputs& asked = AskedOutputs;
    if (asked.spindle) {
        f.spindleOn = *asked.spindle != SpindleOff;
        if (f.spindleOn) f.spindleState = *asked.spindle;
    }
    if (asked.coolant) f.coolantOn = *asked.coolant;
    if (asked.airblow) f.airblowOn = *asked.airblow;
    if (asked.laser) f.laserOn = *asked.laser;
    asked = TAskedOutputs{};
}

// The machine made safe, its position and the cause read, the records
// remembered. False: end, with Halted set: a step the unit did not take
// (after its busy answers) must not hand the job back unasked.
bool MakeSafe(TIntrFrame& f) {
    RememberOutputs(f);
    f.blockEnd = LastBValue;
    LastBValue = 100;
    if (!IntrIpTaken("B100")) return false;
    if (!IntrOutputsOff()) return false;
    if (IntrIndepZWasOn(f)) IndepZStop(true);
    // The lift starts from this position, and Continue comes back to it.
    if (!IntrReadPositionAtRest()) return false;
    f.stopAt = LastReadSteps;
    SaveStateLabel();
    SetMachineWait();
    if (!BookUnitFeedOverride(1, IntrIpTaken("XM100"))) return false;
    ReadInterruptCauseIp1(true);
    if (Halted) return false;
    f.refBodGlob = Glob.RefBodGlob;
    f.dest = DestSteps;
    f.cur = CurSteps;
    f.lineTarget = LineTargetSteps;
    f.prev = PrevSteps;
    return true;
}

// Z out of the material at the rapid Z speed: to machine zero, or to the
// retract height above the work origin, never down and never above zero.
// Every command taken, or Halted.
bool Lift(TIntrFrame& f) {
    DelayWithMessages(kAcknowledgeDelayMs);
    if (!IntrIpTaken("K")) return false;
    f.blocksAside = true;
    CurSteps = LastReadSteps;
    DestSteps = CurSteps;
    if (Glob.IntrRetractToMcs) {
        DestSteps.Z = 0;
    } else {
        int64_t z = RoundHalfEven((f.refBodGlob.Z + Glob.IntrRetractWcs) * Glob.StepsPerMmIp1[2]);
        if (z < CurSteps.Z) z = CurSteps.Z;
        if (z > 0) z = 0;
        DestSteps.Z = z;
    }
    f.liftStartZ = CurSteps.Z;
    f.liftTopZ = DestSteps.Z;
    if (!IntrCntTaken("SW0," + ByteToHex(static_cast<uint8_t>(Glob.IntrEnableMaskIp1 & kLiftInterruptMask)))) return false;
    if (!IntrCntTaken("SW1,00")) return false;
    return IntrSendSpeed(f, IntrRapidZSpeed()) && IntrMovePair();
}

// The operator's choices until one of them ends the handler.
void DialogLoop(TIntrFrame& f) {
    for (;;) {
        if (!f.dialogStarted) {
            f.dialogStarted = true;
            f.dialogStartSec = NowSeconds();
        }
        if (!IntrOutputsOff() || !IntrReadPosition()) return;
        f.seenAt = LastReadSteps;
        HaltRequest = false;
        ShowInterruptCause();
        InitInterruptMasksIp1();
        if (Halted) return;
        switch (IntrDialogChoice) {
            case IntrContinue:
                if (IntrBranchContinue(f) == IntrNext::Dialog) continue;
                return;
            case IntrNewGlobZ:
                if (IntrBranchNewGlobZ(f) == IntrNext::Dialog) continue;
                return;
            // A unit reset while the dialog stood open holds nothing of the
            // job to drop, and a park or a homing from its counters would go
            // from where it is not.
            case IntrStop:
                if (IntrUnitKeptItsPlace(f, "Stop")) IntrBranchStop();
                return;
            case IntrPark:
                if (IntrUnitKeptItsPlace(f, "Park")) IntrBranchPark();
                return;
            case IntrReference:
                if (IntrUnitKeptItsPlace(f, "Ref")) IntrBranchReference();
                return;
            default: return;
        }
    }
}

void CommonEnd(const TIntrFrame& f) {
    UiMode = f.uiMode;
    if (f.level == 1) HaltCause.clear();
    if (f.level == 1 && !Halted) HaltEventCause.clear();
    ComTitle("Konec preruseni " + std::to_string(f.level) + ".level");
    Log.AddSysLog("Sys:Interupt End", 0);
    MoveStopped = false;
    // The job cannot go on with the work origin's Z above machine zero.
    if (Glob.RefBodGlob.Z > 0) Halted = true;
    --IntrDepth;
}

}  // namespace

void HandleInterrupt() {
    if (IntrDepth == kMaxDepth) {
        Log.AddSysLog("Err:Interupt nested too deep, operation stopped", 0);
        Halted = true;
        return;
    }
    TIntrFrame f;
    f.level = ++IntrDepth;
    f.uiMode = UiMode;
    // A halt request met outside a move loop (a feed start, a torch start)
    // reached no unit: Ip1 runs on with the blocks it holds, and would run
    // them with the spindle stopped. It is halted first, as the move loop
    // halts it; its interrupt is then the one served here.
    const bool haltUnsent = HaltRequest && !IntrPending;
    HaltRequest = false;
    UiMode = UiInterruptHandling;
    Log.AddSysLog("Sys:Interupt Start (Lvl=" + std::to_string(f.level) + ")", 0);
    ComTitle("Preruseni " + std::to_string(f.level) + ".level");
    // The job's blocks still being gathered never reached the unit: the
    // handler's own commands must not join them, and they go out only
    // after the unit has run what the interrupt stopped.
    SetOpenPacketAside();
    if (haltUnsent) {
        Log.AddSysLog("Flag:Halt Active", 0);
        MoveStopped = true;
    }
    if ((!haltUnsent || IntrIpTaken("H")) && MakeSafe(f) && (f.level != 1 || !Glob.OnIntrUp || Lift(f))) DialogLoop(f);
    CommonEnd(f);
}

}  // namespace tolvex
