#include <cmath>
#include <string>

#include "app/Log.h"
#include "app/Operator.h"
#include "comm/LinkState.h"
#include "config/Glob.h"
#include "machine/ExtruderPullBack.h"
#include "machine/Homing.h"
#include "machine/InterruptHandler.h"
#include "machine/InterruptSteps.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/ParkPosition.h"
#include "machine/PointMoves.h"
#include "machine/Positions.h"
#include "platform/Clock.h"
#include "stats/MachineMode.h"
#include "stats/StateTags.h"

namespace tolvex {
namespace {

constexpr uint8_t kOwnAxisA = 0;
constexpr uint8_t kExtruderA1 = 5;
constexpr uint8_t kExtruderA2 = 6;

// The main window's stop and reference buttons, which the window disables.
void StopBtnDisab() { Op().Show("TMainForm.StopBtnDisab", ""); }
void RefBtnDisab() { Op().Show("TMainForm.RefBtnDisab", ""); }

// The unit forgets the interrupted job: "R", then its buffer deleted.
bool DropTheJob() { return IntrIpSend("R") && IntrIpSend("D") && IntrReadPosition(); }

// The job is over; the counter unit closes the motion sequence.
void EndOfJob() {
    StopBtnDisab();
    DelayWithMessages(10);
    if (!IntrReadPosition() || !IntrCntSend("MD")) return;
    Halted = true;
}

// An own A axis beyond a whole turn is set back to the rest of the turn
// (sign kept), so parking does not unwind whole turns; an extruder pulls
// back and starts its count afresh.
bool ReduceAxisA() {
    const uint8_t type = Glob.AxisAType;
    if (type == kOwnAxisA) {
        const long double turn = Glob.StepsPerMmIp1[3] * 360;
        if (turn <= 0 || std::fabs(static_cast<long double>(CurSteps.A)) < turn) return true;
        const long double turns = static_cast<long double>(CurSteps.A) / turn;
        CurSteps.A = RoundHalfEven((turns - std::trunc(turns)) * turn);
        if (!IntrIpSend("NA" + std::to_string(CurSteps.A))) return false;
        return IntrReadPosition();
    }
    if (type == kExtruderA1 || type == kExtruderA2) {
        ExtruderPullBack();
        return IntrIpSend("NA0");
    }
    return true;
}

AxisSteps4 ParkSteps() {
    const TRVymenaNastroje& t = Glob.RVymenaNastroje;
    AxisSteps4 dest = MmToStepsIp1(CurPosMm);
    const AxisSteps4 park = MmToStepsIp1(t.Park);
    if (t.UsePark.X) dest.X = park.X;
    if (t.UsePark.Y) dest.Y = park.Y;
    if (t.UsePark.Z) dest.Z = park.Z;
    if (t.UsePark.A) dest.A = park.A;
    return dest;
}

}  // namespace

void IntrBranchStop() {
    Log.AddSysLog("Usr:IntrDg Stop", 0);
    if (!DropTheJob() || !IntrCntSend("MD")) return;
    StopBtnDisab();
    SetStateReady();
    Halted = true;
}

void IntrBranchPark() {
    Log.AddSysLog("Usr:IntrDg Park", 0);
    if (!DropTheJob() || !IntrIpAccepted("XM100")) return;
    CurSteps = LastReadSteps;
    if (!ReduceAxisA()) return;
    DestSteps = ParkSteps();
    for (;;) {
        SetStateParking();
        MoveToTarget();
        ClearStateParking();
        if (Halted) return;
        if (!IntrPending) break;
        HandleInterrupt();
        if (Halted) return;
    }
    EndOfJob();
}

void IntrBranchReference() {
    Log.AddSysLog("Usr:IntrDg Ref", 0);
    if (!DropTheJob() || !IntrIpSend("XM100")) return;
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
