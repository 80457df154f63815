#include "machine/Positions.h"

namespace tolvex {

AxisSteps4 CurSteps;
AxisSteps4 DestSteps;
AxisSteps4 LastReadSteps;
AxisPos4 CurPosMm;
AxisSteps4 LastReadStepsIp2;
AxisSteps4 LastReadStepsIp3;
AxisPos4 PosIp2Mm;
AxisPos4 PosIp3Mm;
long double IndepZPosMm = 0;
uint8_t StatusIp1 = 0;

}  // namespace tolvex
