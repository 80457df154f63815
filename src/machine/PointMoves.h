#pragma once

#include "config/Glob.h"

namespace tolvex {

// Point moves of Ip1 to DestSteps, each after the speed mode "B100" and a
// rapid "V". Callers learn the outcome from Halted, IntrPending, MoveStopped
// and the position records, as with SendMoveIp1.

// One block at the given feed (mm/s), then a null block that waits until the
// unit has room again (the move has run), then the position read.
void MoveToTargetAtFeed(long double feed);

// Two blocks at the rapid speed: going down, X, Y and A first and Z last;
// going up or level, Z first. DestSteps is the same afterwards.
void MoveToTarget();

// To the sensor's position on the axes the sensor names, the others staying
// where the machine is; Z kept between 0 and the lower travel limit. False
// when halted or interrupted (also when the start position cannot be read).
bool MoveToMeasurePoint(const TRSens& sensor);

}  // namespace tolvex
