#pragma once
#include <cstdint>

#include "machine/AxisTypes.h"

namespace tolvex {

// The machine positions the program keeps. Step records use the program's Z
// direction; the controller's Z count is negated when an Ip1 answer is taken.

extern AxisSteps4 CurSteps;        // where the last move block left Ip1
extern AxisSteps4 DestSteps;       // target of the move block being built
extern AxisSteps4 LastReadSteps;   // last accepted position answer of Ip1
extern AxisPos4 CurPosMm;          // StepsToMmIp1(LastReadSteps): the measured position
extern AxisSteps4 LastReadStepsIp2;  // answers of Ip2 and Ip3 as they come
extern AxisSteps4 LastReadStepsIp3;
extern AxisPos4 PosIp2Mm;
extern AxisPos4 PosIp3Mm;
extern long double IndepZPosMm;    // position of the independent Z unit
extern uint8_t StatusIp1;          // low byte of Ip1's last "@" answer

}  // namespace tolvex
