#pragma once

#include "config/Glob.h"

namespace tolvex {

// Point moves of Ip1 to DestSteps, each after the speed mode "B100" and a
// rapid "V". Callers learn the outcome from Halted, IntrPending, MoveStopped
// and the position records, as with SendMoveIp1.

// One block at the given feed (mm/s), then the null block, the wait until
// the unit reports the move run (WaitMoveEndIp1), then the position read.
void MoveToTargetAtFeed(long double feed);

// "B100", then DestSteps in two blocks at the rapid speed, each after its
// own "V": going down, X, Y and A first and Z last; going up or level, Z
// first. With `skipStill` a block whose own axes stay where they are is left
// out (the program executor's G0). DestSteps is the same afterwards. False
// when "B100" or a "V" was refused or a block left Halted or IntrPending.
bool MoveInTwoBlocks(bool skipStill);

// MoveInTwoBlocks with both blocks always sent, then the end as above.
void MoveToTarget();

// To the sensor's position on the axes the sensor names, the others staying
// where the machine is; Z kept between 0 and the lower travel limit. False
// when halted or interrupted (also when the start position cannot be read).
bool MoveToMeasurePoint(const TRSens& sensor);

}  // namespace tolvex
