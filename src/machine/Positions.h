#pragma once
#include <cstdint>

#include "base/AxisTypes.h"
#include "base/runstate/MeasuredPosition.h"

namespace tolvex {

// The machine positions the program keeps. Step records use the program's Z
// direction; the controller's Z count is negated when an Ip1 answer is taken.

extern AxisSteps4 CurSteps;        // where the last move block left Ip1
extern AxisSteps4 DestSteps;       // target of the move block being built
extern AxisSteps4 PrevSteps;       // CurSteps before the last accepted block
extern AxisPos4 CmdPosMm;          // StepsToMmIp1(CurSteps) after every accepted block
// The same three records of Ip2 and Ip3.
extern AxisSteps4 DestStepsIp2;
extern AxisSteps4 CurStepsIp2;
extern AxisSteps4 PrevStepsIp2;
extern AxisSteps4 DestStepsIp3;
extern AxisSteps4 CurStepsIp3;
extern AxisSteps4 PrevStepsIp3;
// Destination and accepted position of the independent Z unit, steps.
extern int32_t IndepZDestSteps;
extern int32_t IndepZCurSteps;
// The last "V" Ip1 accepted and the last "B" sent (100 after the point moves' "B100").
extern int32_t LastSpeedValue;
extern int32_t LastSpeedValueIp2;  // the last "V" Ip2 accepted
extern int32_t LastBValue;
extern AxisSteps4 LastReadSteps;   // last accepted position answer of Ip1
// CurPosMm, StepsToMmIp1(LastReadSteps), is base/runstate/MeasuredPosition.h's.
extern AxisSteps4 LastReadStepsIp2;  // answers of Ip2 and Ip3 as they come
extern AxisSteps4 LastReadStepsIp3;
extern AxisPos4 PosIp2Mm;
extern AxisPos4 PosIp3Mm;
extern long double IndepZPosMm;    // position of the independent Z unit
// IndepZPosMm is where the head stands: false once a read of it gave up.
// After a give-up the head may have run a block or not, and no move may
// start from a position the program only supposes (a relative move from a
// wrong place runs into the sheet or past the travel); the next read that
// succeeds, homing's among them, makes it known again.
extern bool IndepZPosKnown;
// CurSteps is where Ip1's axes stand: false once the read back after a
// give-up failed (StopAndFollowUnitIp1). Every move of Ip1 reads the
// position before its first block, and the next read that succeeds takes
// CurSteps, DestSteps and CmdPosMm from the unit and makes it known again.
extern bool Ip1PosKnown;
// The scatter of the independent Z unit's position, mm, which the settings'
// independent-Z page shows beside the position; no operation measures it
// yet, so it stays 0.
extern long double IndepZScatterMm;
extern uint8_t StatusIp1;          // low byte of Ip1's last "@" answer
extern uint8_t PrevStatusIp1;      // the status the main window compares a new one with

}  // namespace tolvex
