/*
 * Storage for the position, speed and status records that the move and read-back code share;
 * keeping them consistent is up to the code that writes them.
 */
#include "machine/Positions.h"

namespace tolvex {

AxisSteps4 CurSteps;
AxisSteps4 DestSteps;
AxisSteps4 PrevSteps;
AxisPos4 CmdPosMm;
AxisSteps4 DestStepsIp2;
AxisSteps4 CurStepsIp2;
AxisSteps4 PrevStepsIp2;
AxisSteps4 DestStepsIp3;
AxisSteps4 CurStepsIp3;
AxisSteps4 PrevStepsIp3;
int32_t IndepZDestSteps = 0;
int32_t IndepZCurSteps = 0;
int32_t LastSpeedValue = 0;
int32_t LastSpeedValueIp2 = 0;
int32_t LastBValue = 0;
AxisSteps4 LastReadSteps;
AxisSteps4 LastReadStepsIp2;
AxisSteps4 LastReadStepsIp3;
AxisPos4 PosIp2Mm;
AxisPos4 PosIp3Mm;
long double IndepZPosMm = 0;
// Starts true, so the position counts as known until a read gives up.
bool IndepZPosKnown = true;
bool Ip1PosKnown = true;
long double IndepZScatterMm = 0;
uint8_t StatusIp1 = 0;
uint8_t PrevStatusIp1 = 0;

}  // namespace tolvex
