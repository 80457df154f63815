/*
 * Works out where the machine parks and moves it there. Targets come from the tool-change record
 * in Glob, and an axis without its UsePark flag keeps its present position. MoveToParkPosition
 * makes one point move, while ParkAtSteps repeats its move until a pass ends uninterrupted; both
 * bracket the move with the parking state. The independent Z functions read that unit's position
 * before they judge or use IndepZPosMm.
 */
#include "machine/interrupt/ParkPosition.h"

#include <cmath>
#include <string>

#include "machine/indepz/IndepZMoves.h"
#include "base/AppState.h"
#include "base/Log.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/interrupt/InterruptHandler.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/moves/PointMoves.h"
#include "machine/moves/PositionReadback.h"
#include "machine/Positions.h"
#include "machine/states/ActivityStates.h"
#include "stats/StateTags.h"

namespace tolvex {

AxisPos4 ParkTarget() {
    const TRVymenaNastroje& t = Glob.RVymenaNastroje;
    AxisPos4 target = CurPosMm;
    if (t.UsePark.X) target.X = t.Park.X;
    if (t.UsePark.Y) target.Y = t.Park.Y;
    if (t.UsePark.Z) target.Z = t.Park.Z;
    if (t.UsePark.A) target.A = t.Park.A;
    return target;
}

AxisSteps4 ParkSteps(const AxisSteps4& from) {
    const TRVymenaNastroje& t = Glob.RVymenaNastroje;
    AxisPos4 p = StepsToMmIp1(from);
    if (t.UsePark.X) p.X = t.Park.X;
    if (t.UsePark.Y) p.Y = t.Park.Y;
    if (t.UsePark.Z) p.Z = t.Park.Z;
    if (t.UsePark.A) p.A = t.Park.A;
    const AxisSteps4 park = MmToStepsIp1(p);
    // Starting from the given counts matters: a count sent through millimetres and back could come
    // out a step off.
    AxisSteps4 s = from;
    if (t.UsePark.X) s.X = park.X;
    if (t.UsePark.Y) s.Y = park.Y;
    if (t.UsePark.Z) s.Z = park.Z;
    if (t.UsePark.A) s.A = park.A;
    return s;
}

int64_t AxisAWithinTurn(int64_t steps) {
    const long double turn = 360 * Glob.StepsPerMmIp1[3];
    const long double a = static_cast<long double>(steps);
    if (turn <= 0 || std::fabs(a) < turn) return steps;
    // Truncation drops whole turns toward zero and so keeps the sign. At 10 steps per degree a
    // turn is 3600 steps: 8000 becomes 800 and -8000 becomes -800.
    return RoundHalfEven((a / turn - std::trunc(a / turn)) * turn);
}

bool IsAtParkPosition() {
    const AxisSteps4 park = MmToStepsIp1(ParkTarget());
    const AxisSteps4 here = MmToStepsIp1(CurPosMm);
    return park.X == here.X && park.Y == here.Y && park.Z == here.Z;
}

bool IsIndepZParked() {
    if (!Glob.IndepZUse || !Glob.IndepZPark) return true;
    ReadPositionIndepZ();
    return IndepZPosMm == 0;
}

bool ParkIndepZ() {
    if (!Glob.IndepZUse || !Glob.IndepZPark) return true;
    Log.AddSysLog("Sys:IndepZ Park", 0);
    ReadPositionIndepZ();
    if (!IndepZMoveFromKnownPosition("park")) return false;
    std::string answer;
    // The distance is the negated position just read, so an old reading would miss 0. At 12.5 mm
    // with IndepZKrNaMm 100 the command ends in "L-1250".
    SendIndepZ(std::string(1, Glob.IndepZPosAdr) + "L" + std::to_string(RoundHalfEven(-IndepZPosMm * Glob.IndepZKrNaMm)),
               answer);
    return answer == "0";
}

bool MoveToParkPosition() {
    const int savedMode = UiMode;
    UiMode = UiParking;
    SetStateParking();
    const bool arrived = MoveToPoint(ParkTarget());
    ClearStateParking();
    UiMode = savedMode;
    return arrived;
}

bool ParkAtSteps(const AxisSteps4& target) {
    for (;;) {
        // The park target is the machine's: whatever an interruption did to
        // the destination, the next pass goes there again.
        DestSteps = target;
        SetStateParking();
        MoveToTarget();
        ClearStateParking();
        // Halted is tested before IntrPending, so a halted move ends here without serving the
        // interrupt.
        if (Halted) return false;
        if (!IntrPending) return true;
        HandleInterrupt();
        if (Halted) return false;
    }
}

}  // namespace tolvex
