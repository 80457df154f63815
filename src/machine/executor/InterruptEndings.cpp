#include <string>

#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "machine/executor/ExtruderPullBack.h"
#include "machine/homing/Homing.h"
#include "machine/interrupt/InterruptSteps.h"
#include "machine/io/MachineButtons.h"
#include "machine/MachineFlags.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/ProgramState.h"
#include "machine/Positions.h"
#include "platform/Clock.h"
#include "machine/states/ActivityStates.h"
#include "machine/moves/Overrides.h"

namespace tolvex {
namespace {

// The unit forgets the interrupted job: "R", then its buffer deleted.
bool DropTheJob() { return IntrIpAcknowledge("R") && IntrIpSend("D") && IntrReadPosition(); }

// The job is over; the counter unit closes the motion sequence.
void EndOfJob() {
    StopBtnDisab();
    DelayWithMessages(10);
    if (!IntrReadPosition() || !IntrCntSend("MD")) return;
    JobEndedByOperator = true;
    Halted = true;
}

// An own A axis beyond a whole turn is set back to the rest of the turn
// (sign kept), so parking does not unwind whole turns; an extruder pulls
// back and starts its count afresh.
bool ReduceAxisA() {
    const uint8_t type = AxisATypeInUse();
    if (type == AxisAOwn) {
        const int64_t reduced = AxisAWithinTurn(CurSteps.A);
        if (reduced == CurSteps.A) return true;
        CurSteps.A = reduced;
        if (!IntrIpSend("NA" + std::to_string(CurSteps.A))) return false;
        return IntrReadPosition();
    }
    if (AxisAIsExtruder(type)) {
        ExtruderPullBack();
        return IntrIpSend("NA0");
    }
    return true;
}

}  // namespace

void IntrBranchStop() {
    Log.AddSysLog("Usr:IntrDg Stop", 0);
    if (!DropTheJob() || !IntrCntSend("MD")) return;
    StopBtnDisab();
    SetStateReady();
    JobEndedByOperator = true;
    Halted = true;
}

void IntrBranchPark() {
    Log.AddSysLog("Usr:IntrDg Park", 0);
    if (!DropTheJob() || !BookUnitFeedOverride(1, IntrIpAccepted("XM100"))) return;
    CurSteps = LastReadSteps;
    if (!ReduceAxisA()) return;
    if (ParkAtSteps(ParkSteps(CurSteps))) EndOfJob();
}

void IntrBranchReference() {
    Log.AddSysLog("Usr:IntrDg Ref", 0);
    if (!DropTheJob() || !BookUnitFeedOverride(1, IntrIpSend("XM100"))) return;
    RefBtnDisab();
    if (Halted) return;
    MachineHomed = MachineReference();
    if (Halted) return;
    if (MachineHomed) {
        if (!IsIndepZParked()) ParkIndepZ();
        if (!IsAtParkPosition()) MoveToParkPosition();
    }
    EndOfJob();
}

}  // namespace tolvex
